// Knows which version of every content file the game uses, and where its local copy lies.
//
// It keeps two pairs of manifests, main and remote: the package's own (the origin) and those in
// use, which an applied update replaces at the next `Initialize`. docs/updates.md describes the
// two update channels.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/script/lua_ref.h"
#include "framework/content/patch/file_manifest.h"
#include "framework/content/patch/update_info.h"
#include "framework/kernel/hosting/kq_component.h"
#include "framework/kernel/settings/asset_bundle_setting.h"

namespace DODuzuvozav {

class FileTransfer;

class PatchManager final : public KQComponent {
 public:
  // A transfer starts while no more than this many are running.
  static constexpr std::size_t MaxLoadingFileCount = 3;
  static constexpr std::string_view BuildTimestampPrefsKey = "Patch.BuildTimestamp";
  static constexpr std::string_view DeleteUnusedFilesPrefsKey = "Patch.DeleteUnusedFiles";
  static constexpr std::string_view ConfigSignPrefsKey = "Patch.ConfigSign";
  static constexpr std::string_view OnlyUpdateLuaPrefsKey = "Patch.OnlyUpdateLua";
  static constexpr std::string_view RemoteConfigSignPrefsKey = "Patch.RemoteConfigSign";
  static constexpr std::string_view ForceUpdateRemotePrefsKey = "Patch.ForceUpdateRemote";

  static const Ref<PatchManager>& Instance();
  // Its one logger, for each of its files and their helpers.
  static inline constinit ClassLogger s_logger{"PatchManager"};

  // Reads the build info and the manifests, and cleans up after an update. An applied manifest
  // that is damaged gives way to the package's; a malformed one in the package raises an error.
  Routine Initialize();
  void Restart() override;

  // Empty until the build info has been read.
  std::string GetBuildTimestamp() const { return _buildInfo ? _buildInfo->TimeStamp : ""; }

  void SetRootURL(std::string_view rootURL) { _rootURL = GetFullRootURL(rootURL); }
  // The content server's folder for this platform, ending in '/'.
  std::string GetFullRootURL(std::string_view rootURL) const;

  // ---- By bundle name ----

  const AssetBundleFileManifest& GetFileManifest(const std::string& fileName) const;
  bool IsFileExistsInManifest(const std::string& fileName) const { return !!FindFile(fileName); }
  // For an unknown name these log an error, and give the name itself and a hash of zeros.
  std::string GetFileLocalURL(const std::string& fileName) const;
  std::string GetFileHash128(const std::string& fileName) const;
  std::vector<std::string> GetAllLuaFileNames() const;

  // ---- By the path of an asset folder ----

  bool IsPatchFileExists(std::string_view path) const;
  bool IsRemoteFileDownloaded(std::string_view path) const;
  std::vector<std::string> GetExistsPathIn(std::vector<std::string> paths) const;

  // ---- The patch channel, which replaces the main manifest ----
  // A download calls updateProgress(fraction, loaded bytes, total bytes), then onComplete(ok).

  // Sets the target, which without a sign is the package, and tells whether it needs an update.
  // For a text that is not a sign, and for a target that the preferences have no room for, each of
  // the two channels raises an error in place of an answer.
  bool InitializePatch(const std::optional<std::string>& configSign, bool onlyUpdateLua);
  bool IsNeedUpdatePatch() const;
  // Prepares the download of the missing files: onComplete(ok, their bytes).
  void LoadPatchManifest(LuaFunctionRef onComplete);
  void UpdatePatch(LuaFunctionRef onComplete, LuaFunctionRef updateProgress);
  // Whether a patch that is still to be applied has all its files.
  bool IsPatchUpdateSuccess();
  // Does nothing when no patch is pending, and logs an error for one that lacks files.
  void ApplyPatch();

  // ---- The remote channel, whose folders are fetched on demand ----

  bool InitializeRemote(const std::optional<std::string>& remoteConfigSign, bool forceUpdateRemote);
  bool IsNeedUpdateRemote() const;
  void LoadRemoteManifest(LuaFunctionRef onComplete);
  // Puts the applied remote manifest to use without a restart.
  void ReadLoadedRemoteManifest(LuaFunctionRef onComplete);
  // Downloads by the pending manifest. An earlier call that still runs never calls back.
  void UpdateRemote(const std::vector<std::string>& paths, LuaFunctionRef onComplete,
                    LuaFunctionRef updateProgress);
  bool IsRemoteUpdateSuccess() const;
  void ApplyRemote();
  // These two go by the manifest in use, and give the bytes that are missing.
  double GetRemoteFileDownloadBytes(const std::vector<std::string>& paths) const;
  std::uint64_t DownloadRemoteFile(const std::vector<std::string>& paths, LuaFunctionRef onComplete,
                                   LuaFunctionRef updateProgress);

  // The seconds of game time that a transfer may go without progress.
  float progressTimeout = 15;
  bool applyPatchManually = false;
  bool applyRemoteManually = false;

 private:
  void OnWake() override;
  void OnDestroy() override { DropDownloads(); }

  Routine LoadBuildInfo();
  void CheckBuildTimestamp();
  std::string GetConfigSign(const std::string& fileName, const std::string& buildMD5) const;
  // False, with nothing changed, where the preferences have no room for it.
  bool SetConfigSign(const std::string& fileName, std::string sign);
  std::string_view GetConfigSignPrefsKey(const std::string& fileName) const;
  const std::string& SignOf(const std::string& fileName, bool isOrigin) const;
  std::string GetConfigLocalURL(const std::string& fileName, bool isOrigin) const;
  Routine LoadManifest(AssetBundleFileManifest& manifest, std::string fileName, bool isOrigin);
  void DropAppliedManifest(const std::string& fileName);

  bool IsOriginFile(const std::string& fileName) const;
  bool IsRemoteFile(const std::string& fileName) const;
  bool IsLuaFile(const std::string& fileName) const;
  bool IsVariantsFile(const std::string& fileName) const;
  bool IsConfigFile(const std::string& fileName) const;
  const AssetBundleFileInfo* FindFile(const std::string& fileName) const;
  bool IsFileExists(const AssetBundleFileInfo& fileInfo) const;
  bool IsFileExistsInStreamingPath(const AssetBundleFileInfo& fileInfo) const;
  bool IsFolderPresent(std::string_view path, const AssetBundleFileManifest& origin,
                       const AssetBundleFileManifest& inUse) const;
  std::string PersistentPathOf(std::string_view signedFileName) const;

  void DeleteUnusedFiles();
  bool IsUnusedFile(const std::string& signedFileName) const;

  void SetTarget(UpdateInfo& record, const std::string& fileName,
                 const std::optional<std::string>& sign, bool flag);
  std::optional<AssetBundleFileManifest> GetManifestIfExists(
      const AssetBundleFileInfo* configInfo) const;
  // The record's pending manifest, from the server if need be.
  Routine ObtainManifest(UpdateInfo& record, std::optional<AssetBundleFileManifest>& manifest);
  Routine LoadPatchManifestInRoutine(LuaFunctionRef onComplete);
  Routine LoadRemoteManifestInRoutine(LuaFunctionRef onComplete);
  Routine ReadLoadedRemoteManifestInRoutine(LuaFunctionRef onComplete);
  const AssetBundleFileInfo* FindRemoteFile(const std::string& fileName) const;
  Ref<DownloadRequest> CreatePatchDownloadRequest(const AssetBundleFileManifest& manifest) const;
  // Without a manifest, each folder goes by the one that serves it.
  Ref<DownloadRequest> CreateRemoteDownloadRequest(const AssetBundleFileManifest* manifest,
                                                   const std::vector<std::string>& paths) const;
  // Applying is taking the pending sign, and then saving the preferences. False, with the version
  // in use as it was, where the preferences have no room for it.
  bool TakePatch();
  bool TakeRemote();
  // What both do: `inUse`, the channel's flag of the version in use, takes `flag`.
  bool Take(UpdateInfo& record, bool flag, StoredFlag& inUse, const std::string& fileName);
  static void SaveApplied();
  static Routine SaveAppliedInBackground();

  void StartDownload(const Ref<DownloadRequest>& request);
  Routine DownloadInRoutine(Ref<DownloadRequest> request);
  // Only a manifest is downloaded without a request.
  Routine DownloadSingleFile(AssetBundleFileInfo fileInfo, Ref<DownloadRequest> request);
  void OnComplete(const Ref<DownloadRequest>& request, bool success);
  // Notes a request's end in its channel; true when that has taken a patch. A success that the
  // channel cannot record, or whose patch it cannot take, becomes a failure.
  bool Settle(const Ref<DownloadRequest>& request, bool& success);
  void DropDownloads();

  Ref<AssetBundleSetting> _bundleSetting = AssetBundleSetting::Instance();
  std::string _configFileName = _bundleSetting->assetBundleFiles;
  std::string _remoteConfigFileName = _bundleSetting->assetBundleRemoteFiles;

  std::string _persistentDataPath;
  std::string _persistentDataURL;
  std::string _streamingAssetsURL;
  std::string _rootURL;
  // Started and not yet completed.
  std::vector<Ref<DownloadRequest>> _requestList;
  // The transfers in flight, by URL. Requests that want the same file share one.
  std::map<std::string, std::shared_ptr<FileTransfer>> _downloadingRequestDict;

  std::optional<AssetBundleBuildInfo> _buildInfo;
  AssetBundleFileManifest _originManifest;
  AssetBundleFileManifest _originRemoteManifest;
  AssetBundleFileManifest _manifest;
  AssetBundleFileManifest _remoteManifest;
  std::string _configSign;
  std::string _remoteConfigSign;

  PatchUpdateInfo _patchUpdateInfo;
  RemoteUpdateInfo _remoteUpdateInfo;
  // Served from the package, whatever the remote manifest in use says, unless that is forced.
  std::vector<std::string> _localRemoteBundleList;
  // In the package, and served from it while the manifest in use names the same version.
  std::vector<std::string> _packedRemoteBundleList;
  StoredFlag _onlyUpdateLua{std::string(OnlyUpdateLuaPrefsKey)};
  StoredFlag _forceUpdateRemote{std::string(ForceUpdateRemotePrefsKey)};
};

// The remote bundles that the settings have packed into the package. A name may occur twice.
std::vector<std::string> GetPackedRemoteBundleList(const AssetBundleFileManifest& remoteManifest,
                                                   const AssetBundleSetting& setting);

}  // namespace DODuzuvozav
