// A small RAII layer over SQLite: a connection, a prepared statement and a
// transaction. Errors come back as Status values that carry SQLite's
// primary result code, so callers can tell a locked database from a corrupt
// one. One object is used by one thread at a time.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/status.h"

namespace kivo::history {

// The outcome of a database step: ok, or SQLite's primary result code
// (SQLITE_BUSY, SQLITE_CORRUPT, SQLITE_NOTADB, SQLITE_READONLY, SQLITE_FULL
// ...) with a message naming the step.
struct DbStatus {
  int Code = SQLITE_OK;
  std::string Message;
  bool ok() const { return Code == SQLITE_OK; }
  // True for a file that is not a database or whose pages are damaged.
  bool corrupt() const { return Code == SQLITE_CORRUPT || Code == SQLITE_NOTADB; }
  // True when another connection holds a lock past the busy timeout.
  bool busy() const { return Code == SQLITE_BUSY || Code == SQLITE_LOCKED; }
  Status ToStatus() const { return ok() ? Status::OK() : Status::Error(Message); }
};

class Database {
 public:
  Database() = default;
  ~Database();
  Database(Database&& other) noexcept;
  Database& operator=(Database&& other) noexcept;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Opens (read_only false: creating when missing) the file at `path`.
  static DbStatus Open(const std::string& path, bool read_only, Database* out);

  bool is_open() const { return db_ != nullptr; }
  sqlite3* handle() const { return db_; }
  void Close();

  // Replaces this database's content with a copy of `source`'s main
  // database, read in one read transaction of `source` (so a consistent
  // snapshot, whatever other connections write meanwhile); `source` is only
  // read. Used to read an older file without writing to it.
  DbStatus CopyFrom(Database& source);

  // Runs one or more statements without results.
  DbStatus Exec(std::string_view sql);
  // The status of the last failure on this connection, prefixed by `what`.
  DbStatus Error(std::string_view what) const;
  int64_t LastInsertId() const;

 private:
  sqlite3* db_ = nullptr;
};

class Statement {
 public:
  Statement() = default;
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  DbStatus Prepare(Database& db, std::string_view sql);

  // Parameters are numbered from 1.
  void Bind(int index, int64_t value);
  void Bind(int index, double value);
  void Bind(int index, std::string_view value);
  void BindNull(int index);

  // One step: true with a row, false when done; *status set on failure.
  bool Step(DbStatus* status);
  // Steps to the end, for statements without results.
  DbStatus Run();
  // Resets for new bindings.
  void Reset();

  // Columns are numbered from 0.
  bool IsNull(int column) const;
  int64_t Int(int column) const;
  double Real(int column) const;
  std::string Text(int column) const;

 private:
  Database* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
};

// Steps a prepared, bound query and calls `row(stmt)` for each result row.
template <typename RowFn>
DbStatus ForEachRow(Statement& stmt, RowFn row) {
  DbStatus status;
  while (stmt.Step(&status)) row(stmt);
  return status;
}

// BEGIN IMMEDIATE on construction (check status()); rolls back on
// destruction unless Commit succeeded.
class Transaction {
 public:
  explicit Transaction(Database& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  const DbStatus& status() const { return status_; }
  DbStatus Commit();

 private:
  Database& db_;
  DbStatus status_;
  bool open_ = false;
};

}  // namespace kivo::history
