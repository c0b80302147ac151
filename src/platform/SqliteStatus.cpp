#include "platform/SqliteStatus.h"

#include <sqlite3.h>

#include <string>
#include <utility>

namespace platform {

SqliteStatus::SqliteStatus(int code, std::string message, bool brokenFile)
    : code_(code), message_(std::move(message)), brokenFile_(brokenFile) {}

SqliteStatus SqliteStatus::FromResult(int code, sqlite3* db, std::string_view action) {
  if (code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE) return {};
  // The connection's message is the precise one ("no such table: settings");
  // it describes the latest call on `db`, which is the one that failed.
  const char* detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  std::string message(action);
  message += ": ";
  message += detail;
  message += " (SQLite code ";
  message += std::to_string(code);
  message += ')';
  const int primary = code & 0xff;
  return {code, std::move(message), primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT};
}

SqliteStatus SqliteStatus::BrokenFile(std::string_view action, std::string_view why) {
  std::string message(action);
  message += ": ";
  message += why;
  return {SQLITE_CORRUPT, std::move(message), true};
}

}  // namespace platform
