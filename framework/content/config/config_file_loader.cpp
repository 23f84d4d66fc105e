/*
 * Finds out where a configuration file is, transfers it, and calls the script back from routines.
 * `SourceOf` chooses between cache, package and server, `Fetch` transfers, and `DownloadFile`
 * joins the two with caching and turns an error into an empty body, which its callers read as
 * failure. The steps build on each other: `Initialize` learns what the package ships,
 * `InitializeParams` sets the server and the required names, `LoadManifest` fills `_configDict`,
 * and `LoadAllConfig` looks its files up there. `_run` marks the current load, and a transfer of
 * any other run calls nothing back.
 */
#include "framework/content/config/config_file_loader.h"

#include <algorithm>
#include <filesystem>
#include <unordered_set>

#include "engine/device/application.h"
#include "engine/device/files.h"
#include "framework/content/in_background.h"
#include "framework/kernel/game_settings/game_settings.h"
#include "framework/kernel/kq_const.h"
#include "framework/kernel/utils/kq_file_utils.h"
#include "framework/script_host/lua_function_helper.h"

namespace DODuzuvozav {
namespace {

namespace fs = std::filesystem;

// Empty until `OnWake` sets it. No destructor runs for it when the process exits.
[[clang::no_destroy]] constinit Ref<ConfigFileLoader> s_instance;

// A script says "item", and the manifest's key for it is "item.bytes".
std::string KeyOf(const std::string& name) { return name + ".bytes"; }

// The way back, for callbacks: "table/item.bytes" gives "item", and an empty key gives an empty
// name.
std::string NameOf(const std::string& fileKey) { return fs::path(fileKey).stem(); }

// The manifest's bound, while it arrives, so that one that never ends is not kept.
std::string RefuseLargeManifest(std::uint64_t length, std::string_view) {
  if (length <= MaxConfigManifestSize) return {};
  return fmt::format("the configuration manifest has more than {} bytes", MaxConfigManifestSize);
}

// The parameters are values because the routine goes on after `Send` has returned. Each of the
// three ends calls `onComplete` once. An empty body counts as a failure, with an empty text.
Routine SendInRoutine(std::string url, LuaFunctionRef onComplete, int timeout) {
  auto request = WebRequest::Get(url);
  request.SetTimeout(timeout);
  co_await request.Send();
  if (!request.Succeeded()) {
    ConfigFileLoader::s_logger->Error("Send [{0}] . Error: {1}", url, request.Error());
    LuaFunctionHelper::Call(onComplete, false, request.Error());
  } else if (request.Body().View().empty()) {
    ConfigFileLoader::s_logger->Error(LogValues("The downloadHandler data is empty: ", url));
    LuaFunctionHelper::Call(onComplete, false, std::string());
  } else {
    LuaFunctionHelper::Call(onComplete, true, ByteArray{request.TakeBytes()});
  }
}

}  // namespace

const Ref<ConfigFileLoader>& ConfigFileLoader::Instance() { return s_instance; }

void ConfigFileLoader::OnWake() {
  s_instance = this;
  _persistentDataPath = Files::Join(Application::PersistentDataPath(), KQConst::ConfigFolder);
  _persistentDataURL = Files::Join(KQFileUtils::GetPersistentDataURL(), KQConst::ConfigFolder);
  _streamingAssetsURL = Files::Join(KQFileUtils::GetStreamingAssetsURL(), KQConst::ConfigFolder);

  // The package's files serve without the folder; a download into it reports the failure.
  std::error_code ignored;
  fs::create_directories(_persistentDataPath, ignored);
  Files::RemoveLeftovers(_persistentDataPath, Application::PersistentDataPath());
}

// A failed request or a damaged manifest leaves `_originConfigDict` as it was and does not reach
// the caller as an error. Files that it lacks are not recognised as shipped, so they come from the
// cache or the server.
Routine ConfigFileLoader::Initialize() {
  auto request = WebRequest::Get(Files::Join(_streamingAssetsURL, KQConst::ConfigManifestName));
  co_await request.Send();
  if (!request.Succeeded()) co_return;
  try {
    // Merged, so that a second reading replaces only the keys that it has.
    for (auto& [key, fileName] : ParseConfigManifest(request.Body().View())) {
      _originConfigDict[key] = std::move(fileName);
    }
  } catch (const std::exception& error) {
    s_logger->Error("{}: {}", request.Url(), error.what());
  }
}

void ConfigFileLoader::InitializeParams(std::string rootURL, std::string manifestFileName,
                                        std::vector<std::string> requiredConfigList,
                                        std::optional<int> requestTimeout) {
  _rootURL = std::move(rootURL);
  _manifestFileName = std::move(manifestFileName);
  _requiredConfigList = std::move(requiredConfigList);
  _requestTimeout = requestTimeout.value_or(10);
}

std::optional<std::string> ConfigFileLoader::GetOriginConfig(const std::string& fileKey) const {
  const auto found = _originConfigDict.find(fileKey);
  if (found == _originConfigDict.end()) return std::nullopt;
  return found->second;
}

// The list holds stored names, not keys. The manifest's own name must be in it, or its cached copy
// is deleted too.
void ConfigFileLoader::DeleteUnusedFiles(
    const std::vector<std::string>& requiredFileNameList) const {
  if (!KQFileUtils::MayCleanUp(_persistentDataPath, *s_logger)) return;
  const std::unordered_set<std::string_view> required(requiredFileNameList.begin(),
                                                      requiredFileNameList.end());
  std::error_code ignored;
  for (const fs::directory_entry& entry : fs::directory_iterator(_persistentDataPath, ignored)) {
    const std::string name = entry.path().filename();
    // A partial file is being written now; those of earlier processes went at the wake.
    if (entry.is_regular_file(ignored) && !required.contains(name) && !Files::IsPartial(name)) {
      fs::remove(entry.path(), ignored);
    }
  }
}

void ConfigFileLoader::Send(std::string url, LuaFunctionRef onComplete,
                            std::optional<int> timeout) {
  StartRoutine(SendInRoutine(std::move(url), std::move(onComplete), timeout.value_or(3000)));
}

// ---- One file ----

// A name that is not safe is nowhere on this device, and `Fetch` refuses it.
ConfigFileLoader::Source ConfigFileLoader::SourceOf(const std::string& fileKey,
                                                    const std::string& fileName) const {
  if (!Files::IsSafeName(fileName)) return Source::Server;
  if (Files::Exists(Files::Join(_persistentDataPath, fileName))) return Source::Cache;
  // The package serves only if its manifest gives this very name for the key. If it has "item_1"
  // for "item.bytes", a request for "item_2" goes to the server unless the cache has it. An
  // unknown key gives no value, which equals no name.
  const bool isShipped = !fileKey.empty() && GetOriginConfig(fileKey) == fileName;
  return isShipped ? Source::Package : Source::Server;
}

bool ConfigFileLoader::IsFileExists(const std::string& fileKey, const std::string& fileName) const {
  return SourceOf(fileKey, fileName) != Source::Server;
}

Routine ConfigFileLoader::Fetch(Source source, std::string fileName, SharedBytes& body,
                                WebRequest::BodyCheck check) const {
  if (!Files::IsSafeName(fileName)) Raise(ErrorKind::Format, "the file name is not a plain name");
  // Local files take the same web request as the server's, so the time-out, the check and the
  // error handling below cover all three sources.
  const std::string url = Files::Join(source == Source::Cache     ? _persistentDataURL
                                      : source == Source::Package ? _streamingAssetsURL
                                                                  : _rootURL,
                                      fileName);
  if (GameSettings::IsCheatingUser()) {
    s_logger->Info(source == Source::Server
                       ? GenerateLogMsg("Download config:", url)
                       : GenerateLogMsg(source == Source::Cache
                                            ? "Load config from persistentDataPath:"
                                            : "Load config from streamingAssetsPath:",
                                        fileName));
  }
  auto request = WebRequest::Get(url);
  request.SetTimeout(_requestTimeout);
  request.SetBodyCheck(std::move(check));
  co_await request.Send();
  if (!request.Succeeded()) Raise(ErrorKind::Network, "{}", request.Error());
  body = request.Body();
}

Routine ConfigFileLoader::Cache(std::string fileName, SharedBytes body) const {
  // The job captures the path and the body, not the loader, so it does not use this object while
  // it writes on another thread.
  co_await InBackground([path = Files::Join(_persistentDataPath, fileName), body] {
    Files::Write(path, body.View());
  });
}

Routine ConfigFileLoader::DownloadFile(std::string fileKey, std::string fileName,
                                       SharedBytes& body) const {
  const Source source = SourceOf(fileKey, fileName);
  try {
    co_await Fetch(source, fileName, body);
    // An empty body is not cached, or the next request would find the empty copy and not ask the
    // server again.
    if (body.View().empty()) {
      s_logger->Error(LogValues("The config is empty: ", fileName));
    } else if (source == Source::Server) {
      // The write ends before the caller goes on. If it fails, the catch below empties `body`, so
      // the file counts as failed although its bytes had come.
      co_await Cache(fileName, body);
    }
  } catch (const std::exception& error) {
    s_logger->Error("Download config {} failed. Error: {}", fileName, error.what());
    body = {};
  }
}

void ConfigFileLoader::UpdateConfig(std::optional<std::string> fileKey, std::string fileName,
                                    LuaFunctionRef onComplete) {
  StartRoutine(UpdateInRoutine(fileKey.value_or(""), std::move(fileName), std::move(onComplete)));
}

Routine ConfigFileLoader::UpdateInRoutine(std::string fileKey, std::string fileName,
                                          LuaFunctionRef onComplete) {
  SharedBytes body;
  ++_updatingFileCount;
  co_await DownloadFile(fileKey, fileName, body);
  // `DownloadFile` catches the errors of the transfer, so the slot is given back after a failure
  // too.
  --_updatingFileCount;
  if (body.View().empty()) co_return OnComplete(false);
  LuaFunctionHelper::Call(onComplete, NameOf(fileKey), body.View());
}

void ConfigFileLoader::LoadLocalConfig(std::optional<std::string> fileKey,
                                       std::optional<std::string> fileName,
                                       LuaFunctionRef onComplete) {
  if (!fileKey || !fileName || !IsFileExists(*fileKey, *fileName)) {
    return LuaFunctionHelper::Call(onComplete, NameOf(fileKey.value_or("")), std::string(), false);
  }
  StartRoutine(LoadLocalInRoutine(*fileKey, *fileName, std::move(onComplete)));
}

Routine ConfigFileLoader::LoadLocalInRoutine(std::string fileKey, std::string fileName,
                                             LuaFunctionRef onComplete) {
  SharedBytes body;
  co_await DownloadFile(fileKey, fileName, body);
  LuaFunctionHelper::Call(onComplete, NameOf(fileKey), body.View(), !body.View().empty());
}

// ---- The current manifest ----

void ConfigFileLoader::LoadManifest(LuaFunctionRef onComplete) {
  // Emptied before the request, so that no names of an older manifest survive a failure.
  // `LoadAllConfig` then fails at its first required name.
  _configDict.clear();
  StartRoutine(LoadManifestInRoutine(std::move(onComplete)));
}

Routine ConfigFileLoader::LoadManifestInRoutine(LuaFunctionRef onComplete) {
  std::vector<std::string> missing;
  try {
    co_await FetchManifest(_manifestFileName);
  } catch (const std::exception& error) {
    // Out of memory too: the script hears of every failure.
    s_logger->Error(error.what());
    co_return LuaFunctionHelper::Call(onComplete, false, missing);
  }
  for (const std::string& name : _requiredConfigList) {
    const auto entry = _configDict.find(KeyOf(name));
    // A required name without an entry in the manifest is not listed as missing. It shows later,
    // when `LoadAllConfig` fails on it.
    if (entry != _configDict.end() && !IsFileExists(entry->first, entry->second)) {
      missing.push_back(name);
    }
  }
  LuaFunctionHelper::Call(onComplete, true, missing);
}

Routine ConfigFileLoader::FetchManifest(std::string fileName) {
  // The manifest is looked up like any other file: the package's copy serves only if the package's
  // manifest lists this name under `ConfigKey`.
  const Source source = SourceOf(std::string(KQConst::ConfigKey), fileName);
  SharedBytes body;
  // A copy on this device is mapped, not read, and one too large is refused below, and dropped.
  co_await Fetch(source, fileName, body, source == Source::Server ? &RefuseLargeManifest : nullptr);
  ConfigManifest manifest;
  try {
    manifest = ParseConfigManifest(body.View());
  } catch (const Error&) {
    // A damaged copy would stand in the way of the server's for ever. One that a link takes out of
    // the data folder is left where it is.
    const std::string copy = Files::Join(_persistentDataPath, fileName);
    std::error_code ignored;
    if (source == Source::Cache && Files::IsWhereWritten(copy, Application::PersistentDataPath())) {
      fs::remove(copy, ignored);
    }
    throw;
  }
  // Only text that has been parsed gets into the cache. `_configDict` changes last, so a failed
  // write leaves it as it was.
  if (source == Source::Server) co_await Cache(fileName, body);
  _configDict = std::move(manifest);
}

// ---- All the required files ----

void ConfigFileLoader::LoadAllConfig(LuaFunctionRef onComplete,
                                     LuaFunctionRef onLoadSingleConfigSuccess,
                                     std::optional<bool> deleteUnusedFiles) {
  Dispose();
  const auto run = _run = std::make_shared<Run>();
  run->onComplete = std::move(onComplete);
  run->onLoadSingleConfigSuccess = std::move(onLoadSingleConfigSuccess);
  run->routine = StartRoutine(LoadAllInRoutine(run, deleteUnusedFiles.value_or(true)));
}

Routine ConfigFileLoader::LoadAllInRoutine(std::shared_ptr<Run> run, bool deleteUnusedFiles) {
  // The manifest heads the list so that the clean-up at the end keeps its cached copy.
  std::vector<std::string> required = {_manifestFileName};
  // The loop runs over a copy, because `InitializeParams` may replace the list while this routine
  // waits for a slot.
  for (const std::string& name : std::vector(_requiredConfigList)) {
    const std::string key = KeyOf(name);
    if (!_configDict.contains(key)) {
      s_logger->Error(LogValues("Config not found: ", key));
      co_return OnComplete(false);
    }
    required.push_back(_configDict[key]);
    // A limit of 0 or less works as 1, since otherwise this wait would never end. With a limit of
    // 3, two loads of this run and one update make 2 + 1 >= 3, so the next file waits a frame and
    // the sum is taken again.
    while (run->loadingFileCount + _updatingFileCount >= std::max(1, _maxLoadingFileCount)) {
      co_await NextFrame();
    }
    StartRoutine(LoadForRun(run, key, required.back()));
    // A name that is refused has ended the run already.
    if (run != _run) co_return;
  }
  while (run->loadingFileCount > 0) co_await NextFrame();
  // A run that failed or was replaced does not get this far, so it deletes nothing.
  if (deleteUnusedFiles) DeleteUnusedFiles(required);
  OnComplete(true);
}

Routine ConfigFileLoader::LoadForRun(std::shared_ptr<Run> run, std::string fileKey,
                                     std::string fileName) {
  SharedBytes body;
  ++run->loadingFileCount;
  co_await DownloadFile(fileKey, fileName, body);
  // The count is the run's own, so a late transfer of a replaced run frees no slot in the new one.
  --run->loadingFileCount;
  if (run != _run) co_return;
  // One failed file ends the whole run. Its other transfers go on, then find that `run` is no
  // longer `_run` and stay silent.
  if (body.View().empty()) co_return OnComplete(false);
  LuaFunctionHelper::Call(run->onLoadSingleConfigSuccess, NameOf(fileKey), body.View());
}

void ConfigFileLoader::OnComplete(bool success) {
  // Copied first, because `Dispose` clears it. The call comes last, so that the script can start a
  // new `LoadAllConfig` from the callback without having it ended here.
  const LuaFunctionRef onComplete = _run ? _run->onComplete : LuaFunctionRef();
  Dispose();
  LuaFunctionHelper::Call(onComplete, success);
}

void ConfigFileLoader::Dispose() {
  // `_run` is emptied first, so a second call does nothing. The callbacks are cleared because
  // transfers still under way hold the `Run` and would keep the script's functions alive with it.
  if (const auto run = std::exchange(_run, nullptr)) {
    run->onComplete = run->onLoadSingleConfigSuccess = {};
    StopRoutine(run->routine);
  }
}

}  // namespace DODuzuvozav
