#pragma once
// SqliteConnection: one open SQLite database connection, owned (closed on
// destruction or Close). Used by the settings store, on its thread (the main
// thread); SQLite connections must not be shared across threads here, nor
// carried into a forked child.
// Failure: every call that can fail returns an SqliteStatus; SQLite's extended
// result codes are on.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/SqliteStatement.h"
#include "platform/SqliteStatus.h"

struct sqlite3;

namespace platform {

class SqliteConnection {
 public:
  // Opens `file` for reading and writing, creating an empty database when it
  // does not exist. SQLite reads the file lazily: a file that is not a
  // database is only reported by the first statement that reads it.
  SqliteStatus Open(const std::filesystem::path& file);
  void Close();
  bool IsOpen() const { return db_ != nullptr; }

  // How long a statement waits for another connection's lock before it fails
  // with SQLITE_BUSY.
  void SetBusyTimeout(std::chrono::milliseconds timeout);

  // Runs SQL that returns no rows (one or more statements).
  SqliteStatus Execute(const std::string& sql);
  SqliteStatus Prepare(const std::string& sql, SqliteStatement& statement);
  // Runs a query and gives the first column of its first row as text
  // (empty when there is no row).
  SqliteStatus QueryText(const std::string& sql, std::string& text);

  // Whether a transaction is open (BEGIN without COMMIT or ROLLBACK yet).
  bool InTransaction() const;

 private:
  struct Closer {
    void operator()(sqlite3* db) const;
  };
  std::unique_ptr<sqlite3, Closer> db_;
};

}  // namespace platform
