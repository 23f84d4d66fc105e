/*
 * Turns each SQL call of a script into a work object and queues it on the `DatabaseFile` that
 * connections to the same path share. `Run` executes the SQL on a worker and keeps plain results,
 * and the later steps pass them to Lua on the main thread. So no `Run` here may touch a Lua value.
 * The result callback gets true and the results, or false and a text.
 */
#include "framework/content/database/kq_database_connection.h"

#include "engine/script/state/lua_state.h"
#include "framework/content/database/kq_database_service.h"
#include "framework/kernel/logging/kq_logger.h"
#include "framework/script_host/lua_function_helper.h"

namespace DODuzuvozav {
namespace {

constinit ClassLogger s_logger("KQDatabaseConnection");

// A blob is logged by its size alone: 16 bytes give "ByteArray(16)".
struct ArgumentText {
  std::string operator()(std::monostate) const { return ""; }
  std::string operator()(const ByteArray& blob) const {
    return fmt::format("ByteArray({})", blob.bytes.size());
  }
  std::string operator()(const auto& value) const { return fmt::format("{}", value); }
};

// An argument of 7 and a blob of 16 bytes give "[7,ByteArray(16)]". The type name of a value that
// cannot be bound is added to its text.
std::string ArgsToString(const std::vector<SqlArgument>& args) {
  std::string text = "[";
  for (const SqlArgument& argument : args) {
    if (text.size() > 1) text += ',';
    text += std::visit(ArgumentText(), argument.value) + argument.unbindableType;
  }
  return text + "]";
}

void LogExecuting(std::string_view kind, const SqlCommand& command) {
  // The text is built inside the lambda, so it costs nothing unless the logger calls it.
  s_logger->Debug([&] {
    return fmt::format("Executing {}: {} {}", kind, command.sql, ArgsToString(command.args));
  });
}

// Goes by the exact upper-case text, anywhere in the command. The answer decides both whether the
// row id is read and whether the script gets it.
bool IsInsert(const SqlCommand& command) {
  return command.sql.find("INSERT INTO") != std::string::npos;
}

SqlCommandResult RunCommand(SqlDatabase& database, SqlStatement& statement,
                            const SqlCommand& command) {
  statement.Bind(command.args);
  statement.RunAsCommand();
  // Both numbers are read from the database, not from the statement, so they must be taken before
  // another statement runs.
  return {database.Changes(), IsInsert(command) ? database.LastInsertRowId() : 0};
}

LuaTableRef ToLuaTable(const SqlRows& rows) {
  const LuaCall call(LuaState::Current());
  Push(call.Stack(), rows);
  return LuaTableRef(call.Stack(), -1);
}

// The failure side that all work for scripts shares. A closed connection is answered without an
// entry in the log.
class ScriptWork : public DatabaseWork {
 public:
  explicit ScriptWork(LuaFunctionRef resultCallback) : _resultCallback(std::move(resultCallback)) {}

  void Fail(const std::exception& error) final {
    s_logger->Error(error);
    LuaFunctionHelper::Call(_resultCallback, false, FailureText(error));
  }
  void FailAsClosed() final {
    LuaFunctionHelper::Call(_resultCallback, false, "connection closed");
  }

 protected:
  virtual std::string FailureText(const std::exception& error) const {
    return fmt::format("{}:{}", KindOf(error), error.what());
  }

  const LuaFunctionRef _resultCallback;
};

class CommandWork final : public ScriptWork {
 public:
  CommandWork(LuaFunctionRef resultCallback, SqlCommand command)
      : ScriptWork(std::move(resultCallback)), _command(std::move(command)) {}

  void Run(SqlDatabase& database) override {
    LogExecuting("Command", _command);
    // The statement ends with `Run`, so this work leaves nothing to do with the handle on the main
    // thread.
    SqlStatement statement(database, _command.sql);
    _result = RunCommand(database, statement, _command);
  }

  void Succeed() override {
    if (IsInsert(_command)) {
      LuaFunctionHelper::Call(_resultCallback, true, _result.affectedRows, _result.lastInsertRowID);
    } else {
      LuaFunctionHelper::Call(_resultCallback, true, _result.affectedRows);
    }
  }

 private:
  const SqlCommand _command;
  SqlCommandResult _result;
};

// Works in two ways. Without a row callback `Run` collects all rows. With one, `Run` stops after
// the first row, and `Continue` reads the others between calls to the script.
class QueryWork final : public ScriptWork {
 public:
  QueryWork(LuaFunctionRef resultCallback, LuaFunctionRef rowCallback, SqlCommand query)
      : ScriptWork(std::move(resultCallback)),
        _rowCallback(std::move(rowCallback)),
        _hasRowCallback(_rowCallback),
        _query(std::move(query)) {}

  // With a row callback only the first row is read here: the script decides about each further one.
  void Run(SqlDatabase& database) override {
    LogExecuting("Query", _query);
    auto statement = std::make_unique<SqlStatement>(database, _query.sql);
    statement->Bind(_query.args);
    while (statement->ReadRow(_rows)) {
      if (!_hasRowCallback) continue;
      // Keeps the statement open for `Continue`. A query without rows does not come here, and
      // `Succeed` then passes on the empty `_rows`.
      _unfinished = std::move(statement);
      return;
    }
  }

  void Continue() override {
    // Moved into a local, so that the statement is gone when `Continue` returns: `Succeed` must
    // not touch the handle.
    const auto statement = std::move(_unfinished);
    if (!statement || !_rowCallback) return;
    _handedRows = LuaState::Current().NewTable();
    // The row from `Run` is handed over before another is read. If the script answers false to the
    // second of three rows, the result holds two and the third is not read.
    while (HandOverRow() && statement->ReadRow(_rows)) {
    }
    statement->Reset();
  }

  void Succeed() override {
    if (_handedRows) {
      LuaFunctionHelper::Call(_resultCallback, true, _handedRows);
    } else {
      LuaFunctionHelper::Call(_resultCallback, true, _rows);
    }
  }

 private:
  // The callback gets the very table that stands in the result. Gives whether to read on.
  bool HandOverRow() {
    // `_rows` holds a single row here, as the values are cleared after each one, so its index is
    // 1.
    const auto row = ToLuaTable(_rows).Get<LuaTableRef>(1);
    _rows.values.clear();
    _handedRows.Set(++_rowCount, row);
    // Only false stops the reading. Any other answer, such as nil, goes on.
    const auto answer = LuaFunctionHelper::Invoke<LuaValue>(_rowCallback, row);
    // The row callback may have closed the Lua state.
    return _handedRows && answer != LuaValue(false);
  }

  const LuaFunctionRef _rowCallback;
  // A handle cannot be tested on a worker.
  const bool _hasRowCallback;
  const SqlCommand _query;
  SqlRows _rows;
  std::unique_ptr<SqlStatement> _unfinished;
  LuaTableRef _handedRows;
  int _rowCount = 0;
};

// Runs its commands in one transaction and gives one result for each, in their order.
class BatchWork final : public ScriptWork {
 public:
  BatchWork(LuaFunctionRef resultCallback, std::vector<SqlCommand> commands)
      : ScriptWork(std::move(resultCallback)), _commands(std::move(commands)) {}

  void Run(SqlDatabase& database) override {
    _results.reserve(_commands.size());
    database.InTransaction([&] {
      // A batch mostly repeats one text, which is then prepared once.
      std::optional<SqlStatement> statement;
      std::string_view prepared;
      for (const SqlCommand& command : _commands) {
        LogExecuting("Command", command);
        // Texts A, A, B are prepared twice, not three times. `prepared` may be a view because
        // `_commands` is const and keeps its strings in place.
        if (!statement || prepared != command.sql) statement.emplace(database, command.sql);
        prepared = command.sql;
        _results.push_back(RunCommand(database, *statement, command));
      }
    });
  }

  void Succeed() override { LuaFunctionHelper::Call(_resultCallback, true, _results); }

 private:
  // A batch reports the message alone, without the kind in front of it that the other work gives.
  std::string FailureText(const std::exception& error) const override { return error.what(); }

  const std::vector<SqlCommand> _commands;
  std::vector<SqlCommandResult> _results;
};

}  // namespace

// The session is shared with the queued work, which can then still read the password and the
// closed flag when this connection is gone.
KQDatabaseConnection::KQDatabaseConnection(const std::string& databaseFilePath,
                                           std::string password)
    : _file(DatabaseFile::At(databaseFilePath)),
      _session(std::make_shared<DatabaseSession>(DatabaseSession{std::move(password)})) {
  s_logger->Debug("open db -> {}", databaseFilePath);
}

void KQDatabaseConnection::ExecuteCommand(LuaFunctionRef resultCallback, std::string sql,
                                          Variadic<SqlArgument> args) {
  _file->Queue(_session,
               std::make_unique<CommandWork>(std::move(resultCallback),
                                             SqlCommand{std::move(sql), std::move(args)}));
}

void KQDatabaseConnection::ExecuteQuery(LuaFunctionRef resultCallback, LuaFunctionRef rowCallback,
                                        std::string sql, Variadic<SqlArgument> args) {
  _file->Queue(_session,
               std::make_unique<QueryWork>(std::move(resultCallback), std::move(rowCallback),
                                           SqlCommand{std::move(sql), std::move(args)}));
}

void KQDatabaseConnection::AddBatchToThreadLocal(std::string sql, Variadic<SqlArgument> args) {
  if (!_pendingBatch) _pendingBatch.emplace();
  _pendingBatch->push_back({std::move(sql), std::move(args)});
}

void KQDatabaseConnection::ExecuteBatchCommandInThreadLocal(LuaFunctionRef resultCallback) {
  // Raised to the caller, not passed to the callback. After a first batch the list is empty but
  // present, so a further call without additions queues an empty batch.
  if (!_pendingBatch) Raise(ErrorKind::InvalidOperation, "nothing was ever added to the batch");
  _file->Queue(_session, std::make_unique<BatchWork>(std::move(resultCallback),
                                                     std::exchange(*_pendingBatch, {})));
}

void KQDatabaseConnection::Close() {
  // The flag is set before the close is queued, so work still waiting is answered with "connection
  // closed", while a statement under way runs to its end. A second `Close` does nothing.
  if (std::exchange(_session->isClosed, true)) return;
  // The handle is shared, so this closes it for other connections to the file too. Their next
  // statement opens it again.
  _file->QueueClose();
  KQDatabaseService::Instance()->RemoveConnection(this);
}

}  // namespace DODuzuvozav
