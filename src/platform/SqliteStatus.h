#pragma once
// SqliteStatus: the outcome of one SQLite call made by the settings store: ok,
// or an SQLite result code with a line that says what was attempted and why it
// failed. Every SQLite result code becomes a message here and nowhere else.
// A plain value; any thread.

#include <string>
#include <string_view>

struct sqlite3;

namespace platform {

class SqliteStatus {
 public:
  SqliteStatus() = default;  // ok

  // The result `code` of an SQLite call on `db` (null when no connection
  // exists). SQLITE_OK, SQLITE_ROW and SQLITE_DONE are ok. `action` names what
  // was attempted ("opening /x/settings.db") and starts the message.
  static SqliteStatus FromResult(int code, sqlite3* db, std::string_view action);
  // A file SQLite reads without complaint but that is not a usable settings
  // store (another program's tables, a failed integrity check).
  static SqliteStatus BrokenFile(std::string_view action, std::string_view why);

  bool ok() const { return code_ == 0; }
  // The file itself cannot serve as a store: not a database, damaged, or not
  // ours. Other failures (locked, no permission, disk full) leave the file be.
  bool IsBrokenFile() const { return brokenFile_; }
  int code() const { return code_; }
  const std::string& message() const { return message_; }

 private:
  SqliteStatus(int code, std::string message, bool brokenFile);

  int code_ = 0;
  std::string message_;
  bool brokenFile_ = false;
};

}  // namespace platform
