// The start-up: which manifests are in use.
#include "framework/content/patch/patch_manager.h"

#include <filesystem>

#include "engine/device/application.h"
#include "engine/device/device_profile.h"
#include "engine/device/files.h"
#include "engine/device/preferences.h"
#include "engine/net/web_request.h"
#include "engine/reflect/fields.h"
#include "framework/kernel/utils/kq_file_utils.h"
#include "framework/script_host/utility/utility.h"

namespace DODuzuvozav {
namespace {

// `constinit` has this ready before any dynamic initialization runs, and `no_destroy` leaves out
// its destructor at exit, so no other static can meet it half built or destroyed.
[[clang::no_destroy]] constinit Ref<PatchManager> s_instance;

AssetBundleFileManifest ReadManifest(const WebRequest& request) {
  AssetBundleFileManifest manifest;
  ReadingFrom(request.Url(), [&] { manifest.Initialize(request.Text()); });
  return manifest;
}

}  // namespace

const Ref<PatchManager>& PatchManager::Instance() { return s_instance; }

// The three locations share one folder name, so a signed file name can be joined to any of them.
// `Initialize` reads from these, so the wake has to come first.
void PatchManager::OnWake() {
  s_instance = this;
  const std::string& folder = _bundleSetting->assetBundleFolder;
  _persistentDataPath = Files::Join(Application::PersistentDataPath(), folder);
  _persistentDataURL = Files::Join(KQFileUtils::GetPersistentDataURL(), folder);
  _streamingAssetsURL = Files::Join(KQFileUtils::GetStreamingAssetsURL(), folder);
  _localRemoteBundleList = _bundleSetting->localRemoteBundle;

  // The package's content serves without the folder; a download into it reports the failure.
  std::error_code ignored;
  std::filesystem::create_directories(_persistentDataPath, ignored);
  Files::RemoveLeftovers(_persistentDataPath, Application::PersistentDataPath());
}

// The routines stop first, so that none of them can start or join another transfer once the
// downloads are dropped.
void PatchManager::Restart() {
  StopAllRoutines();
  DropDownloads();
}

// A root of "x" and one of "x/" give the same result. The slash at the end matters, because
// `DownloadSingleFile` appends the signed file name to it directly.
std::string PatchManager::GetFullRootURL(std::string_view rootURL) const {
  return fmt::format("{}{}{}/{}/", rootURL, rootURL.ends_with('/') ? "" : "/",
                     _bundleSetting->assetBundleFolder,
                     Utility::GetPlatformFolder(Device::Platform()));
}

// The order matters. The build info supplies the package's signs and the time stamp, a new stamp
// clears the stored signs before they are read, and the signs pick the manifests. The clean-up
// comes last, since it judges files by all of these.
Routine PatchManager::Initialize() {
  co_await LoadBuildInfo();
  _patchUpdateInfo = PatchUpdateInfo(_configFileName);
  _remoteUpdateInfo = RemoteUpdateInfo(_remoteConfigFileName);
  CheckBuildTimestamp();

  _configSign = GetConfigSign(_configFileName, _buildInfo->ConfigSign);
  _remoteConfigSign = GetConfigSign(_remoteConfigFileName, _buildInfo->RemoteConfigSign);
  // A flag never outlives the update that set it.
  if (_configSign == _buildInfo->ConfigSign) _onlyUpdateLua.Set(false);
  // With both signs equal the package itself is in use, so a flag left from an earlier update
  // would choose between manifests that no longer differ.
  if (_remoteConfigSign == _buildInfo->RemoteConfigSign) _forceUpdateRemote.Set(false);

  for (const bool isRemote : {false, true}) {
    const std::string& fileName = isRemote ? _remoteConfigFileName : _configFileName;
    AssetBundleFileManifest& inUse = isRemote ? _remoteManifest : _manifest;
    AssetBundleFileManifest& origin = isRemote ? _originRemoteManifest : _originManifest;
    co_await LoadManifest(origin, fileName, true);
    // Equal signs mean equal content, so the copy saves a second read. With "a1" in the package
    // and "b2" applied, the manifest of "b2" is loaded on its own, and the origin stays as its
    // fallback.
    if (SignOf(fileName, false) == SignOf(fileName, true)) {
      inUse = origin;
    } else {
      co_await LoadManifest(inUse, fileName, false);
    }
  }
  // The prefixes are matched against the names in the origin remote manifest, so this has to wait
  // until the loop has loaded it.
  _packedRemoteBundleList = GetPackedRemoteBundleList(_originRemoteManifest, *_bundleSetting);

  // The clean-up knows only the manifests in use. While an update is pending, its files that have
  // already arrived would look unused and be deleted. A missing key counts as 1, so the clean-up
  // is then due.
  if (!IsNeedUpdatePatch() && !IsNeedUpdateRemote() &&
      Preferences::GetInt(DeleteUnusedFilesPrefsKey, 1) != 0) {
    DeleteUnusedFiles();
  }
}

Routine PatchManager::LoadBuildInfo() {
  if (_buildInfo) co_return;
  auto request =
      WebRequest::Get(Files::Join(_streamingAssetsURL, _bundleSetting->assetBundleBuildInfo));
  co_await request.Send();
  // Tested again after the wait, since another call may have filled it in the meantime. The first
  // result stays, and references that `SignOf` has given out remain valid.
  if (!_buildInfo) _buildInfo.emplace(request.Text());
}

// A new build of the app drops every update, applied or pending.
void PatchManager::CheckBuildTimestamp() {
  if (Preferences::GetString(BuildTimestampPrefsKey) == _buildInfo->TimeStamp) return;
  s_logger->Info("Got new build TimeStamp. ");
  // With the stored signs gone, `GetConfigSign` falls back to the signs of the new package.
  Preferences::DeleteKey(ConfigSignPrefsKey);
  Preferences::DeleteKey(RemoteConfigSignPrefsKey);
  _onlyUpdateLua.Set(false);
  _forceUpdateRemote.Set(false);
  _patchUpdateInfo.Reset();
  _remoteUpdateInfo.Reset();
  // The stamp goes last, in the room that the rest has freed. Where it cannot be stored, the store
  // warns, and the next start-up does all this again.
  Preferences::StoreInt(DeleteUnusedFilesPrefsKey, 1);
  Preferences::StoreString(BuildTimestampPrefsKey, _buildInfo->TimeStamp);
}

// Gives the applied sign only while its manifest is still on the disk. If "a1" is stored, the
// package has "b2" and the file for "a1" is gone, the key is deleted and "b2" is returned.
std::string PatchManager::GetConfigSign(const std::string& fileName,
                                        const std::string& buildMD5) const {
  const std::string_view key = GetConfigSignPrefsKey(fileName);
  const std::string stored = Preferences::GetString(key);
  if (stored.empty() || stored == buildMD5) return buildMD5;
  const std::string signedName = AssetBundleFileInfo::GetSignedFileName(fileName, stored);
  // The stored text becomes part of a file name, so it is checked before it is joined to a path.
  if (Files::IsSafeName(signedName) && Files::Exists(PersistentPathOf(signedName))) return stored;
  Preferences::DeleteKey(key);
  return buildMD5;
}

// The preference is stored first, so a failure leaves the sign in memory and the one on record in
// agreement. The manifest itself is not replaced here.
bool PatchManager::SetConfigSign(const std::string& fileName, std::string sign) {
  if (!Preferences::StoreString(GetConfigSignPrefsKey(fileName), sign)) return false;
  (fileName == _configFileName ? _configSign : _remoteConfigSign) = std::move(sign);
  return true;
}

std::string_view PatchManager::GetConfigSignPrefsKey(const std::string& fileName) const {
  return fileName == _configFileName ? ConfigSignPrefsKey : RemoteConfigSignPrefsKey;
}

// Any name but the main manifest's is taken for the remote one, so pass only these two. The result
// refers to a member: copy it if it must outlast a change of sign.
const std::string& PatchManager::SignOf(const std::string& fileName, bool isOrigin) const {
  const bool isMain = fileName == _configFileName;
  if (!isOrigin) return isMain ? _configSign : _remoteConfigSign;
  if (!_buildInfo) Raise(ErrorKind::InvalidOperation, "the PatchManager is not initialized");
  return isMain ? _buildInfo->ConfigSign : _buildInfo->RemoteConfigSign;
}

std::string PatchManager::GetConfigLocalURL(const std::string& fileName, bool isOrigin) const {
  const std::string name =
      AssetBundleFileInfo::GetSignedFileName(fileName, SignOf(fileName, isOrigin));
  // An origin manifest is never looked for among the downloads. For the one in use, the package's
  // address serves when no downloaded file has that signed name.
  const bool isDownloaded = !isOrigin && Files::Exists(PersistentPathOf(name));
  return Files::Join(isDownloaded ? _persistentDataURL : _streamingAssetsURL, name);
}

// The origin manifest of the pair must have been loaded before the one in use.
Routine PatchManager::LoadManifest(AssetBundleFileManifest& manifest, std::string fileName,
                                   bool isOrigin) {
  // A copy, because the sign in the member may change during the wait below. The check must use
  // the sign that this load began with.
  const std::string sign = SignOf(fileName, isOrigin);
  auto request = WebRequest::Get(GetConfigLocalURL(fileName, isOrigin));
  co_await request.Send();
  // The package's manifest has nothing to fall back on, so an error in reading it leaves the
  // routine.
  if (isOrigin) {
    manifest = ReadManifest(request);
    co_return;
  }
  try {
    // Raised inside the `try`, so that a failed read, a wrong sign and a malformed text all end in
    // the same fallback.
    if (!request.Succeeded()) Raise(ErrorKind::File, "{}", request.Error());
    // One that was cut at the end of a line is still well formed.
    if (AssetBundleFileInfo::Of(fileName, request.Body().View()).Sign != sign) {
      Raise(ErrorKind::Format, "{}: the content does not match the sign", request.Url());
    }
    manifest = ReadManifest(request);
  } catch (const Error& error) {
    s_logger->Error("Cannot use the applied manifest, so the package's serves: {}", error.what());
    // This sets the channel's own member, `_manifest` or `_remoteManifest`, and not whatever
    // `manifest` refers to.
    DropAppliedManifest(fileName);
  }
}

// Puts the channel back on the package's version: file, stored sign, sign in memory, flag and
// manifest. It needs the build info and a loaded origin manifest.
void PatchManager::DropAppliedManifest(const std::string& fileName) {
  const bool isMain = fileName == _configFileName;
  std::string& sign = isMain ? _configSign : _remoteConfigSign;
  // Left in place, the file would be taken for the manifest when that update is tried again.
  std::error_code ignored;
  // `sign` refers to the member, so the file has to be removed before the package's sign
  // overwrites the name it is found by.
  std::filesystem::remove(PersistentPathOf(AssetBundleFileInfo::GetSignedFileName(fileName, sign)),
                          ignored);
  Preferences::DeleteKey(GetConfigSignPrefsKey(fileName));
  sign = SignOf(fileName, true);
  (isMain ? _onlyUpdateLua : _forceUpdateRemote).Set(false);
  (isMain ? _manifest : _remoteManifest) = isMain ? _originManifest : _originRemoteManifest;
}

}  // namespace DODuzuvozav
