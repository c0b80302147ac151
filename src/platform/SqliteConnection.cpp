/*
 * Wraps the SQLite C calls so that a connection has one owner and each result code becomes an
 * SqliteStatus. Open comes first; Execute and Prepare then run against the open handle, and
 * QueryText is built from Prepare and one Step.
 */
#include "platform/SqliteConnection.h"

#include <sqlite3.h>

namespace platform {

void SqliteConnection::Closer::operator()(sqlite3* db) const {
  // close_v2: statements still alive keep the connection until they finalize.
  sqlite3_close_v2(db);
}

SqliteStatus SqliteConnection::Open(const std::filesystem::path& file) {
  Close();
  sqlite3* db = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE;
  const int code = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
  // SQLite hands back a connection even when opening failed (it carries the
  // error message); it is owned and closed all the same.
  db_.reset(db);
  // Built before Close, while the handle can still supply its error message.
  SqliteStatus status = SqliteStatus::FromResult(code, db, "opening " + file.string());
  if (!status.ok()) Close();
  return status;
}

void SqliteConnection::Close() {
  db_.reset();
}

void SqliteConnection::SetBusyTimeout(std::chrono::milliseconds timeout) {
  sqlite3_busy_timeout(db_.get(), static_cast<int>(timeout.count()));
}

SqliteStatus SqliteConnection::Execute(const std::string& sql) {
  return SqliteStatus::FromResult(sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, nullptr),
                                  db_.get(), "running " + sql);
}

SqliteStatus SqliteConnection::Prepare(const std::string& sql, SqliteStatement& statement) {
  sqlite3_stmt* prepared = nullptr;
  // The size counts the terminating zero (+1), which spares SQLite a copy of the text. PERSISTENT
  // hints that the statement will be kept and reused.
  const int code = sqlite3_prepare_v3(db_.get(), sql.c_str(), static_cast<int>(sql.size() + 1),
                                      SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
  // On failure `prepared` is still null, so the caller's previous statement is replaced by an
  // empty one.
  statement = SqliteStatement(prepared, db_.get());
  return SqliteStatus::FromResult(code, db_.get(), "preparing " + sql);
}

SqliteStatus SqliteConnection::QueryText(const std::string& sql, std::string& text) {
  text.clear();
  SqliteStatement query;
  SqliteStatus status = Prepare(sql, query);
  if (status.ok()) status = query.Step();
  if (status.ok() && query.HasRow()) text = query.ColumnText(0);
  return status;
}

bool SqliteConnection::InTransaction() const {
  // SQLite turns autocommit off between BEGIN and COMMIT or ROLLBACK. A closed connection answers
  // false.
  return db_ && sqlite3_get_autocommit(db_.get()) == 0;
}

}  // namespace platform
