#include "framework/content/database/kq_database_service.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/text.h"
#include "engine/device/application.h"
#include "engine/device/files.h"
#include "framework/kernel/settings/kq_key_setting.h"
#include "framework/kernel/startup/kq_context.h"
#include "framework/kernel/utils/kq_file_utils.h"

namespace DODuzuvozav {
namespace {

constexpr std::string_view VersionMark = "_v";
constexpr std::string_view MigratingSuffix = ".migrating";
// What SQLCipher keeps beside a file. The first two hold data: after a crash, or with write-ahead
// logging, a file is not whole without them.
constexpr std::string_view SideSuffixes[] = {"-journal", "-wal", "-shm"};

std::string DatabaseDirPath() { return Application::PersistentDataPath() + "/db"; }

std::string GetFileNameForDatabaseName(std::string_view databaseName, int version) {
  return fmt::format("{}{}{}", databaseName, VersionMark, version);
}

std::string CopyNameFor(std::string_view databaseName, int version) {
  return GetFileNameForDatabaseName(databaseName, version) += MigratingSuffix;
}

std::string GetDatabasePathForName(std::string_view fileName) {
  if (!Files::IsSafeName(fileName)) {
    Raise(ErrorKind::Argument, "'{}' is not the name of a database file", fileName);
  }
  return fmt::format("{}/{}", DatabaseDirPath(), fileName);
}

bool RemoveSuffix(std::string_view& text, std::string_view suffix) {
  if (!text.ends_with(suffix)) return false;
  text.remove_suffix(suffix.size());
  return true;
}

struct StoredFile {
  std::string name;
  // None when what stands in its place is not a number.
  std::optional<int> version;
  bool isMigrating = false;
  bool isSideFile = false;
};

// Leaves out the files of a database such as "player_vip", which begin like those of "player":
// whatever has the mark again after it may be one of those, and is not this database's to judge.
std::vector<StoredFile> FilesOf(std::string_view databaseName) {
  const std::string prefix = std::string(databaseName) += VersionMark;
  std::vector<StoredFile> files;
  for (const auto& entry : std::filesystem::directory_iterator(DatabaseDirPath())) {
    StoredFile file{entry.path().filename()};
    if (!entry.is_regular_file() || !file.name.starts_with(prefix)) continue;
    std::string_view rest = std::string_view(file.name).substr(prefix.size());
    for (const std::string_view suffix : SideSuffixes)
      file.isSideFile |= RemoveSuffix(rest, suffix);
    file.isMigrating = RemoveSuffix(rest, MigratingSuffix);
    file.version = ParseNumber<int>(rest);
    if (rest.find(VersionMark) == rest.npos) files.push_back(std::move(file));
  }
  std::ranges::sort(files, {}, &StoredFile::name);
  return files;
}

void DeleteSideFiles(const std::string& path) {
  for (const std::string_view suffix : SideSuffixes) {
    KQFileUtils::DeleteFileIfExists(std::string(path) += suffix);
  }
}

// Replaces `to` by `from`, side files included. The file itself goes last, so that a crash never
// leaves it under its new name without them.
void Transfer(const std::string& from, const std::string& to,
              void (*transfer)(const std::string&, const std::string&)) {
  if (from == to || !Files::Exists(from)) return;
  DatabaseFile::At(to)->CloseHandleSoon();
  DeleteSideFiles(to);
  for (const std::string_view suffix : SideSuffixes) {
    if (suffix != "-shm") transfer(std::string(from) += suffix, std::string(to) += suffix);
  }
  transfer(from, to);
}

}  // namespace

Ref<KQDatabaseService> KQDatabaseService::Instance() {
  return KQContext::Resolve<KQDatabaseService>();
}

KQDatabaseService::KQDatabaseService()
    : _encryptPassword(KQKeySetting::Instance()->databasePassword) {
  KQFileUtils::CreateDirectoryIfNotExists(DatabaseDirPath());
  Files::RemoveLeftovers(DatabaseDirPath(), Application::PersistentDataPath());
}

int KQDatabaseService::GetMaxVersionForDatabase(std::string_view databaseName) const {
  const auto files = FilesOf(databaseName);
  if (files.empty()) return 0;
  int max = 0;
  for (const StoredFile& file : files) {
    if (file.isMigrating || file.isSideFile) continue;
    if (!file.version)
      logger->Error("Invalid db file found! Name:{}/{}", DatabaseDirPath(), file.name);
    max = std::max(max, file.version.value_or(0));
  }
  logger->Debug("Max version for {} is {}", databaseName, max);
  return max;
}

Ref<KQDatabaseConnection> KQDatabaseService::GetConnection(std::string_view databaseName,
                                                           int version) {
  return GetConnection(GetFileNameForDatabaseName(databaseName, version));
}

// A connection leaves the map as it closes, so one that is found there is open.
Ref<KQDatabaseConnection> KQDatabaseService::GetConnection(const std::string& fileName) {
  const std::string path = GetDatabasePathForName(fileName);
  Ref<KQDatabaseConnection>& connection = _managedConnectionDic[fileName];
  if (!connection) connection = Make<KQDatabaseConnection>(path, _encryptPassword);
  return connection;
}

void KQDatabaseService::RemoveConnection(Ref<KQDatabaseConnection> conn) {
  const auto isIt = [&](const auto& entry) { return entry.second == conn; };
  if (conn && std::erase_if(_managedConnectionDic, isIt) > 0) conn->Close();
}

Ref<KQDatabaseConnection> KQDatabaseService::BeginMigrationWithCopy(std::string_view databaseName,
                                                                    int version) {
  const std::string fileName = GetFileNameForDatabaseName(databaseName, version);
  const std::string copyName = CopyNameFor(databaseName, version);
  logger->Debug("Begin migration for {}", fileName);
  const std::string copyPath = GetDatabasePathForName(copyName);
  // What an interrupted migration left must not pass for the copy of a version that has no file.
  DatabaseFile::At(copyPath)->CloseHandleSoon();
  KQFileUtils::DeleteFileIfExists(copyPath);
  DeleteSideFiles(copyPath);
  Transfer(GetDatabasePathForName(fileName), copyPath, &KQFileUtils::CopyFile);
  return GetConnection(copyName);
}

void KQDatabaseService::MigrationSuccess(std::string_view databaseName, int fromVersion,
                                         int toVersion) {
  logger->Debug("Migration for {} success, from v{} to v{}", databaseName, fromVersion, toVersion);
  const std::string copyName = CopyNameFor(databaseName, fromVersion);
  const std::string copyPath = GetDatabasePathForName(copyName);
  // Closed before the rename, so that nothing is left in a side file under the old name.
  DatabaseFile::At(copyPath)->CloseHandleSoon();
  const auto cached = _managedConnectionDic.find(copyName);
  if (cached != _managedConnectionDic.end()) RemoveConnection(cached->second);
  Transfer(copyPath, GetDatabasePathForName(GetFileNameForDatabaseName(databaseName, toVersion)),
           &KQFileUtils::MoveFile);
}

void KQDatabaseService::MigrationFailed(std::string_view databaseName) {
  logger->Debug("Migration for {} failed", databaseName);
  if (!KQFileUtils::MayCleanUp(DatabaseDirPath(), *logger)) return;
  for (const StoredFile& file : FilesOf(databaseName)) {
    if (file.isMigrating) DeleteFile(file.name);
  }
}

void KQDatabaseService::DeleteOldDatabase(std::string_view databaseName, int currentVersion) {
  if (!KQFileUtils::MayCleanUp(DatabaseDirPath(), *logger)) return;
  const std::string current = GetFileNameForDatabaseName(databaseName, currentVersion);
  for (const StoredFile& file : FilesOf(databaseName)) {
    const bool isCurrent =
        file.name == current || (file.isSideFile && file.name.starts_with(current + "-"));
    if (!isCurrent) DeleteFile(file.name);
  }
}

void KQDatabaseService::DeleteFile(const std::string& fileName) const {
  const std::string path = fmt::format("{}/{}", DatabaseDirPath(), fileName);
  logger->Debug("delete {}", path);
  // A connection that is still open must not go on writing to a file that has no name.
  DatabaseFile::At(path)->CloseHandleSoon();
  KQFileUtils::DeleteFileIfExists(path);
}

}  // namespace DODuzuvozav
