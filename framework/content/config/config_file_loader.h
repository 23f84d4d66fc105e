// Fetches the game's configuration files and hands their bytes to the scripts.
//
// A file has a key, such as "item.bytes", and a stored name, which a manifest gives. It comes from
// the cache folder, else from the package, else from the server, and is then cached. Callbacks get
// the key without its folder and extension.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/web_request.h"
#include "engine/script/lua_ref.h"
#include "framework/content/config/config_manifest.h"
#include "framework/kernel/hosting/kq_component.h"

namespace DODuzuvozav {

class ConfigFileLoader final : public KQComponent {
 public:
  static const Ref<ConfigFileLoader>& Instance();
  // Its one logger, also for the parsing of its manifest and the helpers of its file.
  static inline constinit ClassLogger s_logger{"ConfigFileLoader"};

  // Reads the package's manifest.
  Routine Initialize();
  // Ends a running `LoadAllConfig` without a word. All else goes on and calls back.
  void Restart() override { Dispose(); }

  // `requestTimeout` is in seconds, for each whole transfer; 10 when there is none.
  void InitializeParams(std::string rootURL, std::string manifestFileName,
                        std::vector<std::string> requiredConfigList,
                        std::optional<int> requestTimeout);
  void SetMaxLoadingFileCount(int value) { _maxLoadingFileCount = value; }

  // onComplete(ok, the required names that only the server has).
  void LoadManifest(LuaFunctionRef onComplete);
  // onLoadSingleConfigSuccess(name, bytes) for each required file, then onComplete(ok). It replaces
  // an earlier run, which never completes. Unused files are deleted unless that is turned off.
  void LoadAllConfig(LuaFunctionRef onComplete, LuaFunctionRef onLoadSingleConfigSuccess,
                     std::optional<bool> deleteUnusedFiles);
  // onComplete(name, bytes). A failure calls nothing of its own, and fails a running
  // `LoadAllConfig`.
  void UpdateConfig(std::optional<std::string> fileKey, std::string fileName,
                    LuaFunctionRef onComplete);
  // onComplete(name, bytes, ok), without the server.
  void LoadLocalConfig(std::optional<std::string> fileKey, std::optional<std::string> fileName,
                       LuaFunctionRef onComplete);

  std::optional<std::string> GetOriginConfig(const std::string& fileKey) const;
  void DeleteUnusedFiles(const std::vector<std::string>& requiredFileNameList) const;

  // A plain GET: onComplete(true, byte array) or onComplete(false, text). The time-out is 3000
  // seconds when there is none.
  void Send(std::string url, LuaFunctionRef onComplete, std::optional<int> timeout);

 private:
  enum class Source { Cache, Package, Server };

  // One `LoadAllConfig`. Its transfers may outlast it, and then concern no later one.
  struct Run {
    LuaFunctionRef onComplete;
    LuaFunctionRef onLoadSingleConfigSuccess;
    int loadingFileCount = 0;
    RoutineHandle routine;
  };

  void OnWake() override;
  void OnDestroy() override { Dispose(); }

  Source SourceOf(const std::string& fileKey, const std::string& fileName) const;
  bool IsFileExists(const std::string& fileKey, const std::string& fileName) const;
  // These three raise an error for a file that cannot be had or kept, or that `check` refuses.
  Routine Fetch(Source source, std::string fileName, SharedBytes& body,
                WebRequest::BodyCheck check = {}) const;
  Routine Cache(std::string fileName, SharedBytes body) const;
  Routine FetchManifest(std::string fileName);
  // Logs a failure, and leaves `body` empty.
  Routine DownloadFile(std::string fileKey, std::string fileName, SharedBytes& body) const;

  Routine LoadManifestInRoutine(LuaFunctionRef onComplete);
  Routine LoadAllInRoutine(std::shared_ptr<Run> run, bool deleteUnusedFiles);
  Routine LoadForRun(std::shared_ptr<Run> run, std::string fileKey, std::string fileName);
  Routine UpdateInRoutine(std::string fileKey, std::string fileName, LuaFunctionRef onComplete);
  Routine LoadLocalInRoutine(std::string fileKey, std::string fileName, LuaFunctionRef onComplete);
  void OnComplete(bool success);
  void Dispose();

  std::string _persistentDataPath;
  std::string _persistentDataURL;
  std::string _streamingAssetsURL;
  std::string _rootURL;
  std::string _manifestFileName;
  std::vector<std::string> _requiredConfigList;
  int _maxLoadingFileCount = 3;
  // The transfers of `UpdateConfig`, which take up a run's slots too.
  int _updatingFileCount = 0;
  int _requestTimeout = 15;
  std::shared_ptr<Run> _run;
  ConfigManifest _originConfigDict;
  ConfigManifest _configDict;
};

}  // namespace DODuzuvozav
