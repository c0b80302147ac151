/*
 * Runs one prepared statement through bind, step, read and reset, and turns the results of bind
 * and step into an SqliteStatus. Bound bytes and column views are both borrowed rather than
 * copied, so the caller's buffers must outlast the steps and a view must be used before the next
 * one. hasRow_ holds the outcome of the latest step.
 */
#include "platform/SqliteStatement.h"

#include <sqlite3.h>

#include <string>

namespace platform {
namespace {

// A null pointer would bind SQL NULL instead of an empty value.
const char* NonNull(std::string_view bytes) {
  return bytes.data() ? bytes.data() : "";
}

// `data` must come from the column call made just before: that call may convert the value, which
// can change its size. NULL and a zero-length value both come out as an empty view.
std::string_view ColumnBytes(sqlite3_stmt* statement, int column, const void* data) {
  const int size = sqlite3_column_bytes(statement, column);
  if (!data || size <= 0) return {};
  return {static_cast<const char*>(data), static_cast<size_t>(size)};
}

}  // namespace

void SqliteStatement::Finalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

SqliteStatement::SqliteStatement(sqlite3_stmt* statement, sqlite3* db)
    : statement_(statement), db_(db) {}

SqliteStatus SqliteStatement::BindText(int index, std::string_view text) {
  return Bound(sqlite3_bind_text64(statement_.get(), index, NonNull(text), text.size(),
                                   SQLITE_STATIC, SQLITE_UTF8),
               index);
}

SqliteStatus SqliteStatement::BindBlob(int index, std::string_view bytes) {
  return Bound(
      sqlite3_bind_blob64(statement_.get(), index, NonNull(bytes), bytes.size(), SQLITE_STATIC),
      index);
}

// Must run straight after the bind, because the message is read from the connection's latest
// error.
SqliteStatus SqliteStatement::Bound(int code, int index) const {
  return SqliteStatus::FromResult(code, db_, "binding parameter " + std::to_string(index));
}

SqliteStatus SqliteStatement::Step() {
  const int code = sqlite3_step(statement_.get());
  // Set before the error return, so a failed step leaves no row to read.
  hasRow_ = code == SQLITE_ROW;
  if (code == SQLITE_ROW || code == SQLITE_DONE) return {};
  return SqliteStatus::FromResult(code, db_,
                                  std::string("running ") + sqlite3_sql(statement_.get()));
}

std::string_view SqliteStatement::ColumnText(int column) const {
  // Text first, then its size: the order SQLite asks for.
  const unsigned char* text = sqlite3_column_text(statement_.get(), column);
  return ColumnBytes(statement_.get(), column, text);
}

std::string_view SqliteStatement::ColumnBlob(int column) const {
  const void* blob = sqlite3_column_blob(statement_.get(), column);
  return ColumnBytes(statement_.get(), column, blob);
}

int64_t SqliteStatement::ColumnInt64(int column) const {
  return sqlite3_column_int64(statement_.get(), column);
}

void SqliteStatement::Reset() {
  // The error of a failed step is reported by Step; Reset only repeats it.
  sqlite3_reset(statement_.get());
  // sqlite3_reset keeps the bindings, which would still point at the caller's bytes.
  sqlite3_clear_bindings(statement_.get());
  hasRow_ = false;
}

}  // namespace platform
