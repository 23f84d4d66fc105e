// An open SQLCipher handle and its prepared statements. One thread uses them at a time. A failure
// is an error of the kind "SQLiteException" with SQLCipher's message.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/script/byte_array.h"
#include "framework/kernel/framework.h"

struct sqlite3;
struct sqlite3_stmt;

namespace DODuzuvozav {

// A column's value by its storage class; NULL is `std::monostate`.
using SqlValue = std::variant<std::monostate, std::int64_t, double, std::string, ByteArray>;

struct SqlArgument {
  SqlValue value;
  // The type of a script value that SQL has no form for. Such an argument fails its statement.
  std::string unbindableType;
};

// Row after row in one list, which is never moved as it grows.
struct SqlRows {
  std::vector<std::string> columns;
  std::deque<SqlValue> values;
};

class SqlDatabase {
 public:
  // Creates a missing file. A wrong key shows only at the first statement. `shouldStop` is asked
  // now and then while a statement runs, and fails it by giving true.
  SqlDatabase(const std::string& path, const std::string& password, bool (*shouldStop)());

  void Execute(const char* sql);
  // Runs `work` in a transaction, which is rolled back if that or the commit fails.
  void InTransaction(const std::function<void()>& work);

  bool IsInTransaction() const;
  int Changes() const;
  std::int64_t LastInsertRowId() const;

 private:
  friend class SqlStatement;

  [[noreturn]] void Fail() const;

  std::unique_ptr<sqlite3, int (*)(sqlite3*)> _handle;
};

// The first statement of a text.
class SqlStatement {
 public:
  SqlStatement(SqlDatabase& database, std::string_view sql);

  // By position. The arguments must outlast the statement's run.
  void Bind(std::span<const SqlArgument> arguments);

  // Runs the statement for its effect, and leaves it ready to be bound again. It fails if it gives
  // a row, unless that begins with the text "ok".
  void RunAsCommand();

  // Appends the next row, and the column names with the first. False when there is none.
  bool ReadRow(SqlRows& rows);
  // Ends a run that has rows left, which commits whatever it wrote.
  void Reset();

 private:
  bool Step();

  SqlDatabase& _database;
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> _statement;
};

}  // namespace DODuzuvozav
