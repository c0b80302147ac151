#pragma once
// SqliteStatement: one prepared SQLite statement, owned (finalized on
// destruction). Made by SqliteConnection::Prepare; must not outlive the
// connection. Values are bound as parameters, never spliced into SQL text.
// Same thread as its connection (the settings store's: the main thread).
// Failure: every call that can fail returns an SqliteStatus.

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/SqliteStatus.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqliteStatement {
 public:
  SqliteStatement() = default;

  bool IsPrepared() const { return statement_ != nullptr; }

  // Bind parameter `index` (from 1). The bytes are not copied.
  // REQUIRES: they stay valid until the next Reset.
  SqliteStatus BindText(int index, std::string_view text);
  SqliteStatus BindBlob(int index, std::string_view bytes);

  // Runs to the next row. Ok with HasRow() true: a row is ready to read; ok
  // with HasRow() false: the statement has finished.
  SqliteStatus Step();
  bool HasRow() const { return hasRow_; }

  // Columns of the current row (from 0), valid until the next Step or Reset.
  std::string_view ColumnText(int column) const;
  std::string_view ColumnBlob(int column) const;
  int64_t ColumnInt64(int column) const;

  // Makes the statement ready to run again and clears its bindings.
  void Reset();

 private:
  friend class SqliteConnection;
  struct Finalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  SqliteStatement(sqlite3_stmt* statement, sqlite3* db);
  SqliteStatus Bound(int code, int index) const;

  std::unique_ptr<sqlite3_stmt, Finalizer> statement_;
  sqlite3* db_ = nullptr;  // the owning connection, for error messages
  bool hasRow_ = false;
};

}  // namespace platform
