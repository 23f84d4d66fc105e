// Knows which version of every content file the game uses, and where its local copy lies.
//
// It keeps two pairs of manifests, main and remote: the package's own (the origin) and those in
// use, which an applied update replaces at the next `Initialize`.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/content/patch/file_manifest.h"
#include "framework/content/patch/update_info.h"
#include "framework/kernel/hosting/kq_component.h"
#include "framework/kernel/settings/asset_bundle_setting.h"

namespace DODuzuvozav {

class PatchManager final : public KQComponent {
 public:
  static constexpr std::string_view BuildTimestampPrefsKey = "Patch.BuildTimestamp";
  static constexpr std::string_view DeleteUnusedFilesPrefsKey = "Patch.DeleteUnusedFiles";
  static constexpr std::string_view ConfigSignPrefsKey = "Patch.ConfigSign";
  static constexpr std::string_view OnlyUpdateLuaPrefsKey = "Patch.OnlyUpdateLua";
  static constexpr std::string_view RemoteConfigSignPrefsKey = "Patch.RemoteConfigSign";
  static constexpr std::string_view ForceUpdateRemotePrefsKey = "Patch.ForceUpdateRemote";

  static const Ref<PatchManager>& Instance();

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

  // ---- Updates ----

  bool IsNeedUpdatePatch() const;
  bool IsNeedUpdateRemote() const;

  // The seconds that a transfer may go without progress.
  float progressTimeout = 15;
  bool applyPatchManually = false;
  bool applyRemoteManually = false;

 private:
  void OnWake() override;

  Routine LoadBuildInfo();
  void CheckBuildTimestamp();
  std::string GetConfigSign(const std::string& fileName, const std::string& buildMD5) const;
  void SetConfigSign(const std::string& fileName, std::string sign);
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

  Ref<AssetBundleSetting> _bundleSetting = AssetBundleSetting::Instance();
  std::string _configFileName = _bundleSetting->assetBundleFiles;
  std::string _remoteConfigFileName = _bundleSetting->assetBundleRemoteFiles;

  std::string _persistentDataPath;
  std::string _persistentDataURL;
  std::string _streamingAssetsURL;
  std::string _rootURL;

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
