/*
 * Shows the database classes to scripts: a connection, which runs SQL and answers through
 * callbacks, and the service, which hands out connections and has the steps of a migration. The
 * names in quotes are the ones that scripts use.
 */
#include "engine/reflect/module.h"
#include "framework/content/content_module.h"
#include "framework/content/database/kq_database_service.h"
#include "framework/kernel/startup/declarations.h"

namespace DODuzuvozav {

void DeclareDatabase(Module& module) {
  using Connection = KQDatabaseConnection;
  // `AddBatchToThreadLocal` collects commands, and `ExecuteBatchCommandInThreadLocal` sends them
  // off together.
  module.Class<Connection>("KQDatabaseConnection")
      .Constructor<const std::string&, std::string>()
      .Method<&Connection::ExecuteCommand>("ExecuteCommand")
      .Method<&Connection::ExecuteQuery>("ExecuteQuery")
      .Method<&Connection::AddBatchToThreadLocal>("AddBatchToThreadLocal")
      .Method<&Connection::ExecuteBatchCommandInThreadLocal>("ExecuteBatchCommandInThreadLocal")
      .Method<&Connection::Close>("Close")
      .Property<&Connection::IsClosed>("IsClosed");

  using Service = KQDatabaseService;
  // Two lambdas share the name `GetConnection`, one for a name with a version and one for a file
  // name. Each spells out its parameters, which picks the C++ overload that it calls.
  module.Class<Service>("KQDatabaseService")
      .With(KQComponentAttribute{})
      .Inject<&Service::logger>()
      .StaticProperty<&Service::Instance>("Instance")
      .Method<&Service::GetMaxVersionForDatabase>("GetMaxVersionForDatabase")
      .Method("GetConnection", [](Service& self, std::string_view name,
                                  int version) { return self.GetConnection(name, version); })
      .Method(
          "GetConnection",
          [](Service& self, const std::string& fileName) { return self.GetConnection(fileName); })
      .Method<&Service::BeginMigrationWithCopy>("BeginMigrationWithCopy")
      .Method<&Service::MigrationSuccess>("MigrationSuccess")
      .Method<&Service::MigrationFailed>("MigrationFailed")
      .Method<&Service::DeleteOldDatabase>("DeleteOldDatabase")
      .Method<&Service::RemoveConnection>("RemoveConnection");
}

}  // namespace DODuzuvozav
