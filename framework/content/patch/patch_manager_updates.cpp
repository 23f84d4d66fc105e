// The two update channels, as the scripts drive them.
#include "engine/core/text.h"
#include "engine/device/files.h"
#include "engine/device/preferences.h"
#include "framework/content/assets/bundle_naming.h"
#include "framework/content/in_background.h"
#include "framework/content/patch/download_request.h"
#include "framework/content/patch/patch_manager.h"
#include "framework/script_host/lua_function_helper.h"

namespace DODuzuvozav {
namespace {

// While this is true, InitializePatch and InitializeRemote return before SetTarget, so they record
// no target, and both IsNeedUpdate methods answer false.
bool IsSimulated() { return AssetBundleSetting::SimulateAssetBundleInEditor(); }

// Unsaved, the update still serves this run, and the next one starts on the version before it.
void SaveOrLog(const std::function<void()>& save) {
  try {
    save();
  } catch (const Error& error) {
    PatchManager::s_logger->Error("The applied update is not saved yet: {}", error.what());
  }
}

}  // namespace

// ---- Both channels ----

void PatchManager::SetTarget(UpdateInfo& record, const std::string& fileName,
                             const std::optional<std::string>& sign, bool flag) {
  // An empty target and the package's own sign both mean a return to the package: the record gets
  // buildSign with the flag cleared. With buildSign b1 and the flag true, a target of c2 is
  // recorded as (c2, true), while b1 or no sign at all is recorded as (b1, false).
  const std::string target = AssetBundleFileInfo::ToSign(sign.value_or(""));
  const std::string& buildSign = SignOf(fileName, true);
  const bool isPackage = target.empty() || target == buildSign;
  record.Update(isPackage ? buildSign : target, flag && !isPackage);
}

// The sign goes last: until it is stored, the version in use is the one before.
bool PatchManager::Take(UpdateInfo& record, bool flag, StoredFlag& inUse,
                        const std::string& fileName) {
  // The old flag is remembered because the flag is stored before the sign. If a later store fails,
  // the flag is put back and the record is not reset, so the update stays pending and can be
  // applied again.
  const bool wasInUse = inUse.Get();
  if (!inUse.Set(flag) || !Preferences::StoreInt(DeleteUnusedFilesPrefsKey, 1) ||
      !SetConfigSign(fileName, record.ConfigSign())) {
    inUse.Set(wasInUse);
    return false;
  }
  // This has to follow SetConfigSign, since Reset empties the sign that was just handed over.
  record.Reset();
  return true;
}

// The manifests in use cannot serve here: an update that has been applied changes their signs at
// once, and their contents only at the next start-up.
std::optional<AssetBundleFileManifest> PatchManager::GetManifestIfExists(
    const AssetBundleFileInfo* configInfo) const {
  // Null gives no manifest, so callers may pass the result of ConfigInfo() without testing it.
  if (!configInfo) return std::nullopt;
  const std::string& fileName = configInfo->FileName;
  // A manifest that came with the package is already in memory from the start, and the file name
  // tells which channel's copy to return.
  if (IsFileExistsInStreamingPath(*configInfo)) {
    return fileName == _configFileName ? _originManifest : _originRemoteManifest;
  }
  try {
    const auto text = Files::ReadIfExists(PersistentPathOf(configInfo->SignedFileName));
    // The sign is worked out from the text just read, so a file that is cut short or damaged
    // counts as missing. The byte order mark is taken off only after this, because the sign covers
    // the file as stored.
    if (text && AssetBundleFileInfo::Of(fileName, *text).Sign == configInfo->Sign) {
      return AssetBundleFileManifest(WithoutByteOrderMark(*text));
    }
  } catch (const Error& error) {
    // A failed read ends like an absent file. Callers have one case to handle: no manifest.
    s_logger->Error("Cannot read {}: {}", configInfo->SignedFileName, error.what());
  }
  return std::nullopt;
}

// Looks on the device first, downloads the manifest only if it is not there, and then looks again.
// The result goes into the caller's variable, which lives on in the awaiting coroutine; it stays
// empty on failure or when the target has changed.
Routine PatchManager::ObtainManifest(UpdateInfo& record,
                                     std::optional<AssetBundleFileManifest>& manifest) {
  // Copied, because ConfigInfo() points into the record and the script may retarget or reset that
  // record during the download. The dereference needs a pending sign, which both Load methods
  // check before they start the routine.
  const AssetBundleFileInfo configInfo = *record.ConfigInfo();
  const std::string target = record.ConfigSign();
  manifest = GetManifestIfExists(&configInfo);
  if (manifest) co_return;
  co_await DownloadSingleFile(configInfo, nullptr);
  // The script may have set another target meanwhile.
  if (record.ConfigSign() == target) manifest = GetManifestIfExists(&configInfo);
}

// Saves before it returns, for the Apply methods, which are plain calls and cannot wait for a
// routine.
void PatchManager::SaveApplied() { SaveOrLog(&Preferences::Save); }

// PrepareSave runs here, on the caller's side, before anything goes to the background; only the
// function it returns is run there.
Routine PatchManager::SaveAppliedInBackground() {
  co_await InBackground(std::bind_front(&SaveOrLog, Preferences::PrepareSave()));
}

// ---- The patch channel ----

bool PatchManager::InitializePatch(const std::optional<std::string>& configSign,
                                   bool onlyUpdateLua) {
  // Asking for the version already in use still records it, but the answer is false, because
  // neither the sign nor the flag differs.
  if (IsSimulated()) return false;
  SetTarget(_patchUpdateInfo, _configFileName, configSign, onlyUpdateLua);
  return IsNeedUpdatePatch();
}

// The flag counts as well as the sign: after a Lua-only patch, the same sign without the flag is
// still an update, since the other bundles have yet to come.
bool PatchManager::IsNeedUpdatePatch() const {
  return !IsSimulated() && _patchUpdateInfo.DiffersFrom(_configSign, _onlyUpdateLua.Get());
}

// First step of a patch after InitializePatch. The callback gets a success flag and the number of
// bytes to download; UpdatePatch then does the download.
void PatchManager::LoadPatchManifest(LuaFunctionRef onComplete) {
  if (!_patchUpdateInfo.ConfigInfo()) {
    s_logger->Debug("Call InitializePath before LoadPatchManifest.");
    return LuaFunctionHelper::Call(onComplete, false, 0);
  }
  StartRoutine(LoadPatchManifestInRoutine(std::move(onComplete)));
}

Routine PatchManager::LoadPatchManifestInRoutine(LuaFunctionRef onComplete) {
  std::optional<AssetBundleFileManifest> manifest;
  co_await ObtainManifest(_patchUpdateInfo, manifest);
  if (!manifest) co_return LuaFunctionHelper::Call(onComplete, false, 0);
  const Ref<DownloadRequest> request = CreatePatchDownloadRequest(*manifest);
  // Kept for UpdatePatch; nothing is downloaded yet. A change of target drops it again.
  _patchUpdateInfo.downloadRequest = request;
  LuaFunctionHelper::Call(onComplete, true, static_cast<double>(request->TotalBytes()));
}

// Lists the wanted files that are not on the device. IsPatchUpdateSuccess and ApplyPatch use it as
// a test too: an empty list means that the patch is complete.
Ref<DownloadRequest> PatchManager::CreatePatchDownloadRequest(
    const AssetBundleFileManifest& manifest) const {
  const auto request = Make<DownloadRequest>();
  for (const auto& [name, fileInfo] : manifest.FileInfoDict) {
    // In a Lua-only patch the other bundles are passed over even when they are absent, so they
    // neither add to the download nor keep ApplyPatch from going on.
    const bool isWanted = !_patchUpdateInfo.OnlyUpdateLua() || IsLuaFile(name);
    if (isWanted && !IsFileExists(fileInfo)) request->AddFileInfo(fileInfo);
  }
  return request;
}

void PatchManager::UpdatePatch(LuaFunctionRef onComplete, LuaFunctionRef updateProgress) {
  const Ref<DownloadRequest> request = _patchUpdateInfo.downloadRequest;
  // There is no request until LoadPatchManifest has succeeded for the present target.
  if (!request) return LuaFunctionHelper::Call(onComplete, false);
  _patchUpdateInfo.updateSuccess.Set(false);
  request->SetCallback(std::move(onComplete), std::move(updateProgress));
  // A request that already has a routine is not started twice; a second call only hands it new
  // callbacks.
  if (!request->downloadRoutine) StartDownload(request);
}

// The stored flag outlasts a restart, and files may have gone since it was set, so the manifest
// and its files are looked up again. The result is written back: once it is false, later calls
// return at the first line without going through the files.
bool PatchManager::IsPatchUpdateSuccess() {
  if (!IsNeedUpdatePatch() || !_patchUpdateInfo.updateSuccess.Get()) return false;
  const auto manifest = GetManifestIfExists(_patchUpdateInfo.ConfigInfo());
  const bool isWhole = manifest && CreatePatchDownloadRequest(*manifest)->FileInfoDict().empty();
  _patchUpdateInfo.updateSuccess.Set(isWhole);
  return isWhole;
}

// Decides by the files on the device and not by updateSuccess. A refused patch stays pending, so
// the missing files can still be downloaded.
void PatchManager::ApplyPatch() {
  const AssetBundleFileInfo* configInfo = _patchUpdateInfo.ConfigInfo();
  if (!configInfo) return;
  // A manifest without its files would leave a game that never starts again. A sign without its
  // manifest would send it back to the package, and the clean-up would delete the version in use.
  const auto manifest = GetManifestIfExists(configInfo);
  if (!manifest || !CreatePatchDownloadRequest(*manifest)->FileInfoDict().empty()) {
    return s_logger->Error("The patch {} is not applied: files are missing", configInfo->Sign);
  }
  if (TakePatch()) SaveApplied();
}

// Makes no check of the files; ApplyPatch does that before it calls this.
bool PatchManager::TakePatch() {
  return Take(_patchUpdateInfo, _patchUpdateInfo.OnlyUpdateLua(), _onlyUpdateLua, _configFileName);
}

// ---- The remote channel ----

bool PatchManager::InitializeRemote(const std::optional<std::string>& remoteConfigSign,
                                    bool forceUpdateRemote) {
  if (IsSimulated()) return false;
  SetTarget(_remoteUpdateInfo, _remoteConfigFileName, remoteConfigSign, forceUpdateRemote);
  return IsNeedUpdateRemote();
}

bool PatchManager::IsNeedUpdateRemote() const {
  return !IsSimulated() &&
         _remoteUpdateInfo.DiffersFrom(_remoteConfigSign, _forceUpdateRemote.Get());
}

// With a target set, this fetches its manifest and, unless applyRemoteManually is set, also puts
// it in use. In a simulation there is nothing to fetch, and the script is told true so that it can
// go on.
void PatchManager::LoadRemoteManifest(LuaFunctionRef onComplete) {
  if (IsSimulated()) return LuaFunctionHelper::Call(onComplete, true);
  if (!_remoteUpdateInfo.ConfigInfo()) return LuaFunctionHelper::Call(onComplete, false);
  StartRoutine(LoadRemoteManifestInRoutine(std::move(onComplete)));
}

Routine PatchManager::LoadRemoteManifestInRoutine(LuaFunctionRef onComplete) {
  std::optional<AssetBundleFileManifest> manifest;
  co_await ObtainManifest(_remoteUpdateInfo, manifest);
  bool ok = manifest.has_value();
  if (ok && !applyRemoteManually) {
    // Only the manifest is needed here, not its bundles, which DownloadRemoteFile can fetch later
    // by folder. Taking it resets the record, so IsNeedUpdateRemote is false from here on.
    ok = TakeRemote();
    // The callback waits for the save, but a save that fails with an Error is only logged and
    // leaves ok true: the update serves this run either way.
    if (ok) co_await SaveAppliedInBackground();
  }
  LuaFunctionHelper::Call(onComplete, ok);
}

void PatchManager::ReadLoadedRemoteManifest(LuaFunctionRef onComplete) {
  if (IsSimulated()) return LuaFunctionHelper::Call(onComplete, true);
  StartRoutine(ReadLoadedRemoteManifestInRoutine(std::move(onComplete)));
}

// FindRemoteFile reads _remoteManifest, so sizes and downloads asked for after the callback go by
// what was loaded here.
Routine PatchManager::ReadLoadedRemoteManifestInRoutine(LuaFunctionRef onComplete) {
  co_await LoadManifest(_remoteManifest, _remoteConfigFileName, false);
  LuaFunctionHelper::Call(onComplete, true);
}

void PatchManager::UpdateRemote(const std::vector<std::string>& paths, LuaFunctionRef onComplete,
                                LuaFunctionRef updateProgress) {
  if (IsSimulated()) return LuaFunctionHelper::Call(onComplete, false);
  _remoteUpdateInfo.updateSuccess.Set(false);
  // The record is emptied before the old request is disposed of and reported as failed, so code
  // that runs from OnComplete finds no request there.
  if (const auto abandoned = std::exchange(_remoteUpdateInfo.downloadRequest, nullptr)) {
    abandoned->Dispose();
    OnComplete(abandoned, false);
  }
  // Reads the pending manifest, not the one in use. Once the update has been applied, by hand or
  // by LoadRemoteManifest, the record is empty and the answer is false.
  const auto manifest = GetManifestIfExists(_remoteUpdateInfo.ConfigInfo());
  if (!manifest) return LuaFunctionHelper::Call(onComplete, false);

  const Ref<DownloadRequest> request = CreateRemoteDownloadRequest(&*manifest, paths);
  _remoteUpdateInfo.downloadRequest = request;
  request->SetCallback(std::move(onComplete), std::move(updateProgress));
  StartDownload(request);
}

// Unlike the patch, this does not compare the files with the manifest: UpdateRemote fetches only
// the folders it was given, so a bundle that is absent does not mean failure.
bool PatchManager::IsRemoteUpdateSuccess() const {
  return IsNeedUpdateRemote() && _remoteUpdateInfo.updateSuccess.Get();
}

// Needs only the manifest. Bundles that are absent do not stop it, as they can be downloaded by
// folder afterwards.
void PatchManager::ApplyRemote() {
  const AssetBundleFileInfo* configInfo = _remoteUpdateInfo.ConfigInfo();
  if (!configInfo) return;
  if (!GetManifestIfExists(configInfo)) {
    return s_logger->Error("The remote update {} is not applied: its manifest is missing",
                           configInfo->Sign);
  }
  if (TakeRemote()) SaveApplied();
}

bool PatchManager::TakeRemote() {
  return Take(_remoteUpdateInfo, _remoteUpdateInfo.ForceUpdateRemote(), _forceUpdateRemote,
              _remoteConfigFileName);
}

// Looks in the version in use, never in a pending one. The pointer leads into one of the two
// manifests, or is null for an unknown name; do not keep it across a reload.
const AssetBundleFileInfo* PatchManager::FindRemoteFile(const std::string& fileName) const {
  return (IsOriginFile(fileName) ? _originRemoteManifest : _remoteManifest)
      .FileInfoDict.Find(fileName);
}

// UpdateRemote passes the pending manifest; null means the version in use, through FindRemoteFile.
Ref<DownloadRequest> PatchManager::CreateRemoteDownloadRequest(
    const AssetBundleFileManifest* manifest, const std::vector<std::string>& paths) const {
  const auto request = Make<DownloadRequest>();
  for (const std::string& path : paths) {
    const std::string name = BundleNaming::OfFolder(path, *_bundleSetting);
    const auto* fileInfo = manifest ? manifest->FileInfoDict.Find(name) : FindRemoteFile(name);
    // Unknown names and files already present are logged and left out, so the request may end up
    // empty without this being an error.
    if (!fileInfo) {
      s_logger->Info(LogValues("The file is not exist: ", name));
    } else if (IsFileExists(*fileInfo)) {
      s_logger->Info(LogValues("File do not need download:", name));
    } else {
      request->AddFileInfo(*fileInfo);
    }
  }
  return request;
}

// Outside a simulation this picks the same files as DownloadRemoteFile, without a log line for
// each, so a script can show the size before it starts.
double PatchManager::GetRemoteFileDownloadBytes(const std::vector<std::string>& paths) const {
  // Folders of one bundle count once, as they do in the download.
  const auto request = Make<DownloadRequest>();
  for (const std::string& path : paths) {
    const auto* fileInfo = FindRemoteFile(BundleNaming::OfFolder(path, *_bundleSetting));
    if (fileInfo && !IsFileExists(*fileInfo)) request->AddFileInfo(*fileInfo);
  }
  return static_cast<double>(request->TotalBytes());
}

// The request is not kept in _remoteUpdateInfo, so a later UpdateRemote does not abandon it. In a
// simulation an empty request takes the same way through StartDownload.
std::uint64_t PatchManager::DownloadRemoteFile(const std::vector<std::string>& paths,
                                               LuaFunctionRef onComplete,
                                               LuaFunctionRef updateProgress) {
  const Ref<DownloadRequest> request =
      IsSimulated() ? Make<DownloadRequest>() : CreateRemoteDownloadRequest(nullptr, paths);
  request->SetCallback(std::move(onComplete), std::move(updateProgress));
  StartDownload(request);
  return request->TotalBytes();
}

}  // namespace DODuzuvozav
