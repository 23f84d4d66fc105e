// The asset manager's bundles: variants, opening, and the counting of references.
#include <algorithm>

#include "engine/assets/bundles/bundle_cache.h"
#include "engine/core/scope_exit.h"
#include "framework/content/assets/asset_manager.h"
#include "framework/content/assets/encrypt_utility.h"
#include "framework/content/patch/patch_manager.h"
#include "framework/kernel/game_settings/game_settings.h"
#include "framework/script_host/lua_manager.h"

namespace DODuzuvozav {

Routine AssetManager::LoadManifest() {
  const std::string name = _bundleSetting->bundleManifestName;
  if (std::exchange(_manifest, nullptr)) {
    UnloadBundleInternal(name, true);
    UnloadDependencies(name);
  }
  _isManifestExpected = true;
  const ScopeExit ended([this] { _isManifestExpected = false; });

  BundleReference kept;
  co_await LoadBundleInRoutine(name, BundleLoadType::Manifest, kept);
  if (kept.bundle) {
    _manifest = kept.bundle->LoadAsset<AssetBundleManifest>(AssetBundleManifest::AssetName);
  }
  if (!_manifest) s_logger->Error(LogValues("Load bundle failed:", name));
}

Routine AssetManager::LoadLuaBundle() {
  for (const std::string& name : PatchManager::Instance()->GetAllLuaFileNames()) {
    BundleReference kept;
    co_await LoadBundleInRoutine(name, BundleLoadType::LuaBundle, kept);
    if (!kept.bundle) continue;
    s_logger->Event(LogValues("bundleName: ", name));
    LuaManager::Instance()->AddSearchBundle(name, kept.bundle);
  }
}

void AssetManager::SetActiveVariants(std::vector<std::string> variants) {
  _variants = std::move(variants);
  if (!_manifest) {
    s_logger->Error("Manifest is not loaded.");
    return;
  }
  for (std::string& variant : _variants) variant = ToLower(variant);
  _variantDict.clear();
  _bundlesWithVariant = _manifest->GetAllAssetBundlesWithVariant();
  for (const std::string& name : _bundlesWithVariant) {
    const auto pieces = Split(name, AssetBundleFileInfo::VariantSplit);
    if (pieces.size() > 1 && std::ranges::count(_variants, pieces[1]) > 0) {
      _variantDict[std::string(pieces[0])] = name;
    }
  }
}

std::optional<std::string> AssetManager::RemapVariantName(const std::string& bundleName) const {
  if (!std::ranges::binary_search(_bundlesWithVariant, bundleName)) return bundleName;
  const auto active = _variantDict.find(std::string(WithoutVariant(bundleName)));
  if (active != _variantDict.end()) return active->second;
  s_logger->Error("There was no matching active variant: {}", bundleName);
  return std::nullopt;
}

Routine AssetManager::AcquireBundle(const AssetRequest& request, BundleReference& taken) {
  co_await WaitUntil([this] { return !_isManifestExpected; });
  const std::string& name = *request.bundleName;
  auto loadType = BundleLoadType::Default;
  if (&request.assetType == &TypeOf<AssetBundleManifest>()) {
    loadType = BundleLoadType::Manifest;
  } else if (_bundleSetting->IsRemoteBundle(name)) {
    loadType = BundleLoadType::RemoteBundle;
  }
  co_await LoadBundleInRoutine(name, loadType, taken);
  if (!taken.bundle) s_logger->Error("Load bundle failed:{}", name);
}

Routine AssetManager::LoadBundleInRoutine(std::string bundleName, BundleLoadType loadType,
                                          BundleReference& taken) {
  if (loadType == BundleLoadType::Default)
    return LoadWithDependencies(std::move(bundleName), taken);
  return OpenBundle(std::move(bundleName), loadType, taken);
}

Routine AssetManager::LoadWithDependencies(std::string bundleName, BundleReference& taken) {
  // Given back at the end unless they become the bundle's record: the load may fail, or another
  // load of the same bundle may get there first.
  std::vector<BundleReference> references;
  const ScopeExit giveBack([&] {
    for (BundleReference& reference : references) UnloadBundle(reference);
  });

  if (!_dependencyDict.contains(bundleName)) {
    if (!_manifest) {
      s_logger->Error("Manifest is not loaded.");
      co_return;
    }
    for (const std::string& dependency : _manifest->GetAllDependencies(bundleName)) {
      const auto name = RemapVariantName(dependency);
      if (!name) co_return;
      co_await LoadBundleInRoutine(*name, BundleLoadType::Dependency, references.emplace_back());
      if (!references.back().bundle) co_return;
    }
  }
  co_await OpenBundle(bundleName, BundleLoadType::Default, taken);
  if (!taken.bundle) co_return;

  Dependencies& record = _dependencyDict[bundleName];
  if (record.holders++ == 0) record.references.swap(references);
  taken.holdsDependencies = true;
}

Routine AssetManager::OpenBundle(std::string bundleName, BundleLoadType loadType,
                                 BundleReference& taken) {
  auto& loading = _loadingAssetBundleNameList;
  const auto takeIfOpen = [&] {
    AssetBundleInfo* info = GetLoadedAssetBundle(bundleName);
    if (!info) return false;
    ++info->referencedCount;
    taken = {bundleName, info->assetBundle};
    return true;
  };
  if (takeIfOpen()) co_return;
  co_await WaitUntil([&] { return std::ranges::count(loading, bundleName) == 0; });
  if (takeIfOpen()) co_return;

  WebRequest request = GetWebRequest(bundleName);
  loading.push_back(bundleName);
  const ScopeExit fetched([&] { std::erase(loading, bundleName); });
  co_await request.Send();
  if (!request.Succeeded()) {
    s_logger->Error("Load AssetBundle failed. BundleName: {} Error: {} URL: {}", bundleName,
                    request.Error(), request.Url());
    co_return;
  }

  const Ref<AssetBundle> bundle = co_await GetAssetBundle(request, bundleName, loadType);
  if (takeIfOpen()) {
    s_logger->Error("[{}] is already loaded.", bundleName);
  } else if (!bundle) {
    s_logger->Error("Load success, but get bundle failed: [{}].", bundleName);
  } else {
    _loadedAssetBundleDict[bundleName] = {bundle};
    taken = {bundleName, bundle};
  }
}

WebRequest AssetManager::GetWebRequest(const std::string& bundleName) const {
  return WebRequest::Get(PatchManager::Instance()->GetFileLocalURL(bundleName));
}

// The arguments are not used after the first suspension.
Task<Ref<AssetBundle>> AssetManager::GetAssetBundle(const WebRequest& request,
                                                    const std::string& bundleName,
                                                    BundleLoadType loadType) const {
  if (GameSettings::Instance()->GetIsEncrypt()) {
    const std::string url = request.Url();
    Ref<AssetBundle> bundle = co_await EncryptUtility::DecryptAssetBundle(request.Body());
    // A wrong key and a damaged file look the same once deciphered.
    if (!bundle) s_logger->Error("{}: not a bundle enciphered with the game's key", url);
    co_return bundle;
  }
  try {
    if (loadType == BundleLoadType::Manifest || _bundleSetting->useChunkBasedCompression) {
      co_return Make<AssetBundle>(request.Body());
    }
    co_return BundleCache::Open(Split(request.Url(), '/').back(),
                                PatchManager::Instance()->GetFileHash128(bundleName),
                                request.Body());
  } catch (const Error& error) {
    s_logger->Error("{}: {}", request.Url(), error.what());
    co_return nullptr;
  }
}

AssetBundleInfo* AssetManager::GetLoadedAssetBundle(const std::string& bundleName) {
  const auto found = _loadedAssetBundleDict.find(bundleName);
  return found == _loadedAssetBundleDict.end() ? nullptr : &found->second;
}

void AssetManager::UnloadBundle(BundleReference& reference) {
  const auto [bundleName, bundle, holdsDependencies] = std::exchange(reference, {});
  // A bundle that was closed by force took its references with it.
  if (!bundle) return;
  UnloadBundleInternal(bundleName, false);
  if (holdsDependencies && --_dependencyDict.at(bundleName).holders == 0) {
    UnloadDependencies(bundleName);
  }
}

void AssetManager::UnloadDependencies(const std::string& bundleName) {
  const auto record = _dependencyDict.extract(bundleName);
  if (!record) return;
  for (BundleReference& reference : record.mapped().references) UnloadBundle(reference);
}

bool AssetManager::UnloadBundleInternal(const std::string& bundleName, bool force) {
  AssetBundleInfo* info = GetLoadedAssetBundle(bundleName);
  if (!info || (!force && --info->referencedCount > 0)) return false;
  _loadedAssetBundleDict.extract(bundleName).mapped().assetBundle->Unload(_unloadAllLoadedObjects);
  return true;
}

}  // namespace DODuzuvozav
