#include "framework/content/database/sql_database.h"

#include <sqlcipher/sqlite3.h>

#include "engine/core/error.h"
#include "engine/core/text.h"

namespace DODuzuvozav {
namespace {

constexpr std::string_view SQLiteException = "SQLiteException";
constexpr std::string_view NotNullException = "NotNullConstraintViolationException";

constexpr int OpenFlags =
    SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX | SQLITE_OPEN_SHAREDCACHE;
constexpr int BusyMilliseconds = 1000;
constexpr int InstructionsBetweenStopTests = 100'000;

struct Binder {
  int operator()(std::monostate) const { return sqlite3_bind_null(statement, position); }
  int operator()(std::int64_t value) const {
    return sqlite3_bind_int64(statement, position, value);
  }
  int operator()(double value) const { return sqlite3_bind_double(statement, position, value); }
  int operator()(const std::string& text) const {
    return sqlite3_bind_text64(statement, position, text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
  }
  int operator()(const ByteArray& blob) const {
    return sqlite3_bind_blob64(statement, position, blob.bytes.data(), blob.bytes.size(),
                               SQLITE_STATIC);
  }

  sqlite3_stmt* statement;
  int position;
};

// Through the value, because each `sqlite3_column` call would take the handle's mutex again.
SqlValue ReadColumn(sqlite3_stmt* statement, int column) {
  sqlite3_value* value = sqlite3_column_value(statement, column);
  // An empty blob has no pointer, and the size is only right once the pointer has been asked for.
  const auto bytes = [value](const void* data) {
    const auto size = static_cast<std::size_t>(sqlite3_value_bytes(value));
    return data ? std::string(static_cast<const char*>(data), size) : std::string();
  };
  switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
      return static_cast<std::int64_t>(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
      return sqlite3_value_double(value);
    case SQLITE_TEXT:
      return bytes(sqlite3_value_text(value));
    case SQLITE_BLOB:
      return ByteArray{bytes(sqlite3_value_blob(value))};
    default:
      return {};
  }
}

}  // namespace

SqlDatabase::SqlDatabase(const std::string& path, const std::string& password, bool (*shouldStop)())
    : _handle(nullptr, &sqlite3_close_v2) {
  sqlite3* handle = nullptr;
  const int status = sqlite3_open_v2(path.c_str(), &handle, OpenFlags, nullptr);
  _handle.reset(handle);
  if (status != SQLITE_OK) Fail();

  // SQLCipher's message about a bad statement would quote the key.
  if (password.find('\0') != password.npos) Raise(ErrorKind::Argument, "the key contains a NUL");
  Execute(fmt::format("pragma key = '{}'", ReplaceAll(password, "'", "''")).c_str());
  sqlite3_busy_timeout(handle, BusyMilliseconds);
  sqlite3_progress_handler(
      handle, InstructionsBetweenStopTests,
      [](void* test) -> int { return reinterpret_cast<bool (*)()>(test)(); },
      reinterpret_cast<void*>(shouldStop));
}

void SqlDatabase::Execute(const char* sql) {
  if (sqlite3_exec(_handle.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail();
}

void SqlDatabase::InTransaction(const std::function<void()>& work) {
  // If this fails, the open transaction is a script's own, and not ours to roll back.
  Execute("begin transaction");
  try {
    work();
    Execute("commit");
  } catch (const std::exception&) {
    // After some failures, such as a full disk, SQLCipher has rolled back already and this fails.
    sqlite3_exec(_handle.get(), "rollback", nullptr, nullptr, nullptr);
    throw;
  }
}

bool SqlDatabase::IsInTransaction() const { return !sqlite3_get_autocommit(_handle.get()); }

int SqlDatabase::Changes() const { return sqlite3_changes(_handle.get()); }

std::int64_t SqlDatabase::LastInsertRowId() const {
  return sqlite3_last_insert_rowid(_handle.get());
}

void SqlDatabase::Fail() const {
  const bool notNull = sqlite3_extended_errcode(_handle.get()) == SQLITE_CONSTRAINT_NOTNULL;
  throw Error(notNull ? NotNullException : SQLiteException, sqlite3_errmsg(_handle.get()));
}

SqlStatement::SqlStatement(SqlDatabase& database, std::string_view sql)
    : _database(database), _statement(nullptr, &sqlite3_finalize) {
  sqlite3_stmt* statement = nullptr;
  const int status = sqlite3_prepare_v2(database._handle.get(), sql.data(),
                                        static_cast<int>(sql.size()), &statement, nullptr);
  _statement.reset(statement);
  if (status != SQLITE_OK) database.Fail();
  if (!statement) throw Error(SQLiteException, "the text holds no statement");
}

void SqlStatement::Bind(std::span<const SqlArgument> arguments) {
  sqlite3_clear_bindings(_statement.get());
  int position = 0;
  for (const SqlArgument& argument : arguments) {
    ++position;
    if (!argument.unbindableType.empty()) {
      Raise(ErrorKind::Argument, "SQL argument {} is a {}, which cannot be bound", position,
            argument.unbindableType);
    }
    if (std::visit(Binder{_statement.get(), position}, argument.value) != SQLITE_OK) {
      _database.Fail();
    }
  }
}

void SqlStatement::RunAsCommand() {
  if (Step() && ReadColumn(_statement.get(), 0) != SqlValue(std::string("ok"))) {
    throw Error(SQLiteException, sqlite3_errstr(SQLITE_ROW));
  }
  Reset();
}

bool SqlStatement::ReadRow(SqlRows& rows) {
  if (!Step()) return false;
  const int count = sqlite3_column_count(_statement.get());
  for (int column = static_cast<int>(rows.columns.size()); column < count; ++column) {
    rows.columns.emplace_back(sqlite3_column_name(_statement.get(), column));
  }
  for (int column = 0; column < count; ++column) {
    rows.values.push_back(ReadColumn(_statement.get(), column));
  }
  return true;
}

void SqlStatement::Reset() {
  if (sqlite3_reset(_statement.get()) != SQLITE_OK) _database.Fail();
}

bool SqlStatement::Step() {
  const int status = sqlite3_step(_statement.get());
  if (status != SQLITE_ROW && status != SQLITE_DONE) _database.Fail();
  return status == SQLITE_ROW;
}

}  // namespace DODuzuvozav
