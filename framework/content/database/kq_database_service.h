// Owns the database files in the folder "db" and one connection to each. Every version of a
// database is a file of its own, and a migration works on a copy. Main thread only.
//
// Let a connection's statements call back before its file is copied, renamed or deleted.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/content/database/kq_database_connection.h"
#include "framework/kernel/logging/ikq_logger.h"

namespace DODuzuvozav {

class KQDatabaseService final : public Object {
 public:
  static Ref<KQDatabaseService> Instance();

  KQDatabaseService();

  // 0 when there is none.
  int GetMaxVersionForDatabase(std::string_view databaseName) const;

  Ref<KQDatabaseConnection> GetConnection(std::string_view databaseName, int version);
  Ref<KQDatabaseConnection> GetConnection(const std::string& fileName);
  // Closes the connection, if it is one of this service's.
  void RemoveConnection(Ref<KQDatabaseConnection> conn);

  // A connection to a copy of that version; to an empty database when the version has no file.
  Ref<KQDatabaseConnection> BeginMigrationWithCopy(std::string_view databaseName, int version);
  void MigrationSuccess(std::string_view databaseName, int fromVersion, int toVersion);
  void MigrationFailed(std::string_view databaseName);
  void DeleteOldDatabase(std::string_view databaseName, int currentVersion);

  Ref<IKQLogger> logger;

 private:
  void DeleteFile(const std::string& fileName) const;

  const std::string _encryptPassword;
  std::map<std::string, Ref<KQDatabaseConnection>> _managedConnectionDic;
};

}  // namespace DODuzuvozav
