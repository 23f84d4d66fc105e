// Runs the scripts' SQL on one encrypted database file. Each call only queues its work; the result
// reaches the callback on the main thread in a later frame. A failure gives (false, text).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/script/lua_ref.h"
#include "framework/content/database/database_file.h"
#include "framework/content/database/sql_marshal.h"

namespace DODuzuvozav {

struct SqlCommand {
  std::string sql;
  std::vector<SqlArgument> args;
};

class KQDatabaseConnection final : public Object {
 public:
  // The file is opened by the first statement.
  KQDatabaseConnection(const std::string& databaseFilePath, std::string password);

  // (true, rows affected), and the last row id as well when the text contains "INSERT INTO".
  void ExecuteCommand(LuaFunctionRef resultCallback, std::string sql, Variadic<SqlArgument> args);

  // (true, rows). `rowCallback`, if any, gets each row first, and ends the reading by giving false.
  void ExecuteQuery(LuaFunctionRef resultCallback, LuaFunctionRef rowCallback, std::string sql,
                    Variadic<SqlArgument> args);

  // A batch runs in one transaction: (true, one result for each statement). Scripts have one
  // thread, and so one pending batch.
  void AddBatchToThreadLocal(std::string sql, Variadic<SqlArgument> args);
  void ExecuteBatchCommandInThreadLocal(LuaFunctionRef resultCallback);

  // Work that has begun is finished; the rest gets "connection closed".
  void Close();
  bool IsClosed() const { return _session->isClosed; }

 private:
  const Ref<DatabaseFile> _file;
  const std::shared_ptr<DatabaseSession> _session;
  std::optional<std::vector<SqlCommand>> _pendingBatch;
};

}  // namespace DODuzuvozav
