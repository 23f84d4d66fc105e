// Where each content file lies, and the clean-up of those that no manifest uses.
#include <algorithm>
#include <filesystem>

#include "engine/assets/bundles/bundle_cache.h"
#include "engine/device/device_profile.h"
#include "engine/device/files.h"
#include "engine/device/preferences.h"
#include "framework/content/assets/bundle_naming.h"
#include "framework/content/patch/patch_manager.h"
#include "framework/kernel/utils/kq_file_utils.h"

namespace DODuzuvozav {
namespace {

namespace fs = std::filesystem;

bool Has(const std::vector<std::string>& names, const std::string& name) {
  return std::ranges::find(names, name) != names.end();
}

// Gives the sorted names of the entries of one type that pass the test. A folder that cannot be
// opened gives an empty list. Links are followed, so a link to a regular file counts as one.
template <class Test>
std::vector<std::string> NamesIn(const std::string& folder, fs::file_type type, Test test) {
  std::vector<std::string> names;
  std::error_code ignored;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ignored)) {
    const std::string name = entry.path().filename();
    if (entry.status(ignored).type() == type && test(name)) names.push_back(name);
  }
  std::ranges::sort(names);
  return names;
}

std::string Lines(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text.append(text.empty() ? "" : "\n").append(name);
  return text;
}

}  // namespace

// Only the names found by prefix come from the manifest; the listed ones are taken as they are. A
// list of "a_x" with the prefix "a_", and a manifest with "a_x" and "a_y", gives "a_x", "a_x",
// "a_y". Repeats do no harm to `Has`.
std::vector<std::string> GetPackedRemoteBundleList(const AssetBundleFileManifest& remoteManifest,
                                                   const AssetBundleSetting& setting) {
  std::vector<std::string> names = setting.packedRemoteBundle;
  for (const std::string& prefix : setting.packedRemoteBundlePrefix) {
    const auto matching =
        remoteManifest.GetFileNameList([&](const auto& name) { return name.starts_with(prefix); });
    names.insert(names.end(), matching.begin(), matching.end());
  }
  return names;
}

// The settings decide which channel a name belongs to, whether or not a manifest lists it.
bool PatchManager::IsRemoteFile(const std::string& fileName) const {
  return _bundleSetting->IsRemoteBundle(fileName);
}

bool PatchManager::IsLuaFile(const std::string& fileName) const {
  return fileName.starts_with(_bundleSetting->luaBundlePrefix);
}

bool PatchManager::IsVariantsFile(const std::string& fileName) const {
  return fileName.starts_with(_bundleSetting->variantsBundlePrefix);
}

bool PatchManager::IsConfigFile(const std::string& fileName) const {
  return fileName == _configFileName || fileName == _remoteConfigFileName;
}

// Tells whether the package's manifest speaks for a file. In the main channel that holds for all
// but Lua files while only Lua is updated. In the remote channel it holds for the local list
// unless the update is forced.
bool PatchManager::IsOriginFile(const std::string& fileName) const {
  if (!IsRemoteFile(fileName)) return _onlyUpdateLua.Get() && !IsLuaFile(fileName);
  return !_forceUpdateRemote.Get() && Has(_localRemoteBundleList, fileName);
}

// Lookups by bundle name go through this choice of four manifests, so a change here shifts URLs,
// hashes and the clean-up together.
const AssetBundleFileManifest& PatchManager::GetFileManifest(const std::string& fileName) const {
  if (IsOriginFile(fileName))
    return IsRemoteFile(fileName) ? _originRemoteManifest : _originManifest;
  return IsRemoteFile(fileName) ? _remoteManifest : _manifest;
}

const AssetBundleFileInfo* PatchManager::FindFile(const std::string& fileName) const {
  return GetFileManifest(fileName).FileInfoDict.Find(fileName);
}

std::string PatchManager::PersistentPathOf(std::string_view signedFileName) const {
  return Files::Join(_persistentDataPath, signedFileName);
}

// The package is tried first, which needs no disk access. For a download the signed name is
// enough, since a transfer gets that name only after its check; the content is not read again.
bool PatchManager::IsFileExists(const AssetBundleFileInfo& fileInfo) const {
  return IsFileExistsInStreamingPath(fileInfo) ||
         Files::Exists(PersistentPathOf(fileInfo.SignedFileName));
}

// Answers by comparing signs, without looking at the disk. If the package has a bundle as "a1", an
// entry with "a1" is served from it, and one with "b2" has to be downloaded.
bool PatchManager::IsFileExistsInStreamingPath(const AssetBundleFileInfo& fileInfo) const {
  const std::string& name = fileInfo.FileName;
  if (IsConfigFile(name)) return _buildInfo && SignOf(name, true) == fileInfo.Sign;
  const bool isRemote = IsRemoteFile(name);
  // A remote bundle may be listed in the origin manifest without being in the package, so an equal
  // sign is not enough. One of the two lists must name it as well.
  if (isRemote && !Has(_localRemoteBundleList, name) && !Has(_packedRemoteBundleList, name)) {
    return false;
  }
  const auto* shipped =
      (isRemote ? _originRemoteManifest : _originManifest).FileInfoDict.Find(name);
  return shipped && shipped->Sign == fileInfo.Sign;
}

std::string PatchManager::GetFileLocalURL(const std::string& fileName) const {
  const AssetBundleFileInfo* info = FindFile(fileName);
  if (!info) {
    s_logger->Error(LogValues("Get file localURL failed. FileName:", fileName));
    return fileName;
  }
  // A known file that is not in the package gets its download address even if it has not been
  // fetched yet. Use `IsFileExists` to learn whether it is there.
  return Files::Join(IsFileExistsInStreamingPath(*info) ? _streamingAssetsURL : _persistentDataURL,
                     info->SignedFileName);
}

std::string PatchManager::GetFileHash128(const std::string& fileName) const {
  if (const AssetBundleFileInfo* info = FindFile(fileName)) return info->Hash128;
  s_logger->Error(LogValues("Get AssetBundle Hash128 failed. FileName:", fileName));
  return std::string(32, '0');
}

// Reads the manifest in use directly: for a Lua file of the main channel, `IsOriginFile` is false
// whether or not only Lua is updated.
std::vector<std::string> PatchManager::GetAllLuaFileNames() const {
  return _manifest.GetFileNameList([this](const std::string& name) { return IsLuaFile(name); });
}

// The caller passes its channel's pair, and `IsOriginFile` picks one of the two. A folder whose
// bundle that manifest does not list counts as absent. Simulated bundles have no files to look
// for, so there each folder counts as present.
bool PatchManager::IsFolderPresent(std::string_view path, const AssetBundleFileManifest& origin,
                                   const AssetBundleFileManifest& inUse) const {
  if (AssetBundleSetting::SimulateAssetBundleInEditor()) return true;
  const std::string name = BundleNaming::OfFolder(path, *_bundleSetting);
  const auto* info = (IsOriginFile(name) ? origin : inUse).FileInfoDict.Find(name);
  return info && IsFileExists(*info);
}

bool PatchManager::IsPatchFileExists(std::string_view path) const {
  return IsFolderPresent(path, _originManifest, _manifest);
}

bool PatchManager::IsRemoteFileDownloaded(std::string_view path) const {
  return IsFolderPresent(path, _originRemoteManifest, _remoteManifest);
}

// Filters its own copy and keeps the order. Outside the editor the manifest decides and not the
// disk, so a folder that is still to be downloaded stays in the result.
std::vector<std::string> PatchManager::GetExistsPathIn(std::vector<std::string> paths) const {
  std::erase_if(paths, [this](const std::string& path) {
    std::error_code ignored;
    return Device::IsEditor()
               ? !fs::is_directory(Files::Join(_bundleSetting->gameAssetsPath, path), ignored)
               : !IsFileExistsInManifest(BundleNaming::OfFolder(path, *_bundleSetting));
  });
  return paths;
}

// A file is kept only if its full signed name is in use: with "b2" in the manifest, the file
// signed "a1" goes. A name that no manifest knows counts as unused too, so nothing else should be
// stored in this folder.
bool PatchManager::IsUnusedFile(const std::string& signedFileName) const {
  const std::string name = AssetBundleFileInfo::GetUnsignedFileName(signedFileName);
  if (IsConfigFile(name)) {
    return signedFileName != AssetBundleFileInfo::GetSignedFileName(name, SignOf(name, false));
  }
  const AssetBundleFileInfo* info = FindFile(name);
  if (info && info->SignedFileName == signedFileName) return false;
  // A variants bundle has a second chance, because its signed name may be listed in the manifest's
  // variant table and not under the plain name.
  return !IsVariantsFile(signedFileName) ||
         !GetFileManifest(name).VariantFileInfoDict.contains(signedFileName);
}

void PatchManager::DeleteUnusedFiles() {
  // A partial file is a download of this process; those of earlier ones went at the wake.
  const auto isUnused = [this](const std::string& name) {
    return !Files::IsPartial(name) && IsUnusedFile(name);
  };
  double start = Time::RealTime();
  auto names = KQFileUtils::MayCleanUp(_persistentDataPath, *s_logger)
                   ? NamesIn(_persistentDataPath, fs::file_type::regular, isUnused)
                   : std::vector<std::string>();
  try {
    // Until this save, the signs on the disk may still name the files that are about to go.
    if (!names.empty()) Preferences::Save();
  } catch (const Error& error) {
    s_logger->Warn("The clean-up is put off: {}", error.what());
    // Leaves before the mark is cleared, so the next start-up that may clean up tries again.
    return;
  }
  // Removes the files and, in the same pass, strikes the names that could not be removed, so the
  // log lists only what is really gone.
  std::erase_if(names, [this](const std::string& name) {
    std::error_code ignored;
    return !fs::remove(PersistentPathOf(name), ignored);
  });
  if (names.empty()) {
    s_logger->Info("No unused file.");
  } else {
    s_logger->Info("Delete {0} unused files, cost {1} seconds. File list:\n{2}", names.size(),
                   static_cast<float>(Time::RealTime() - start), Lines(names));
  }

  if (!_bundleSetting->useChunkBasedCompression) {
    start = Time::RealTime();
    const std::string cache = BundleCache::Folder();
    std::error_code ignored;
    // A missing cache folder only earns a warning, since `NamesIn` gives no names for it.
    if (!fs::is_directory(cache, ignored))
      s_logger->Warn(LogValues("Cache path not exists:", cache));
    // The same test is applied to folder names here: a cache folder goes when its name is not a
    // signed name in use.
    names = KQFileUtils::MayCleanUp(cache, *s_logger)
                ? NamesIn(cache, fs::file_type::directory, isUnused)
                : std::vector<std::string>();
    for (const std::string& name : names) BundleCache::ClearAllCachedVersions(name);
    if (names.empty()) {
      s_logger->Info("No unused caching.");
    } else {
      s_logger->Info("Clead {0} unused caching, cost {1} seconds. Caching list:\n{2}", names.size(),
                     static_cast<float>(Time::RealTime() - start), Lines(names));
    }
  }
  // Cleared last, so an early return or an error on the way leaves the clean-up due. A file that
  // could not be removed does not keep it due.
  Preferences::StoreInt(DeleteUnusedFilesPrefsKey, 0);
}

}  // namespace DODuzuvozav
