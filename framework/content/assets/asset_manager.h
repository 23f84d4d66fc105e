// The way to all content: loads assets by path, counts references on their bundles, and keeps
// released assets for a while in case they are wanted again.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/bundles/bundle_manifest.h"
#include "engine/core/ordered_map.h"
#include "engine/net/web_request.h"
#include "framework/content/assets/asset_request.h"
#include "framework/content/assets/editor_asset_loader.h"
#include "framework/kernel/hosting/kq_component.h"
#include "framework/kernel/settings/asset_bundle_setting.h"

namespace DODuzuvozav {

struct AssetBundleInfo {
  Ref<AssetBundle> assetBundle;
  int referencedCount = 1;
};

class AssetManager final : public KQComponent {
 public:
  // Only `Default` loads the bundle's dependencies.
  enum class BundleLoadType { Default, Dependency, Manifest, LuaBundle, RemoteBundle };

  using Callback = AssetGroupRequest::Callback;
  using RequestDict = OrderedMap<std::string, std::shared_ptr<AssetRequest>>;
  using BundleDict = std::map<std::string, AssetBundleInfo>;

  static const Ref<AssetManager>& Instance();

  static std::string GetBundleNameByPath(std::string_view path);
  static std::string GetBundleNameByFloderPath(std::string_view path);
  static std::string GetAssetNameByPath(std::string_view path);

  // ---- The start-up. Loads that come before the manifest wait for it. ----

  Routine LoadManifest();
  Routine LoadLuaBundle();
  void SetActiveVariants(std::vector<std::string> variants);
  void Restart() override;

  // ---- Loading. No callback comes before the call has returned. ----

  Ref<AssetGroupRequest> LoadAsset(const std::vector<std::string>& paths, const TypeInfo& assetType,
                                   Callback callback, LuaFunctionRef luaCallback);
  template <class T>
  Ref<AssetGroupRequest> LoadAsset(const std::vector<std::string>& paths, Callback callback) {
    return LoadAsset(paths, TypeOf<T>(), std::move(callback), {});
  }
  template <class T>
  Ref<AssetGroupRequest> LoadAsset(const std::string& path, Callback callback) {
    return LoadAsset<T>(std::vector{path}, std::move(callback));
  }

  // ---- The cache ----

  void SetMaxCacheCount(int count) { _maxCacheCount = count; }
  void SetMaxCacheTime(float seconds) { _maxCacheTime = seconds; }
  void SetMaxSimultaneousLoadingCount(int count) { _maxSimultaneousLoadingCount = count; }
  void SetUnloadUnusedAssetsInterval(float seconds) { _unloadUnusedAssetsInterval = seconds; }

  // Drops every request that has no reference, at once.
  void UnloadCachedUnusedAssets();
  // Has the engine free the assets that nobody holds, unless it did so within the interval.
  void TryUnloadUnusedAssets();
  void ForceUnloadUnusedAssets();

  const BundleDict& LoadedBundles() const { return _loadedAssetBundleDict; }

  Ref<IEditorAssetLoader> GetEditorAssetLoader();
  void SetEditorAssetLoader(Ref<IEditorAssetLoader> loader) {
    _editorAssetLoader = std::move(loader);
  }

 private:
  // Its one logger, for each of its files.
  static inline constinit ClassLogger s_logger{"AssetManager"};

  // A bundle's references on its dependencies. They are taken once, and given back when the last
  // request for the bundle itself lets go, so bundles that depend on each other still close.
  struct Dependencies {
    std::vector<BundleReference> references;
    int holders = 0;
  };

  void OnWake() override;
  void OnStart() override;
  void OnDestroy() override;

  std::shared_ptr<AssetRequest> Request(const std::string& path, const TypeInfo& assetType);
  Routine LoadInTurn(std::shared_ptr<AssetRequest> request);
  Routine LoadAssetInRoutine(AssetRequest& request);
  void CheckAssetGroupRequests();
  Routine CheckUnloadedAssetRequests();
  void Evict(std::shared_ptr<AssetRequest> request);
  Routine DisplayInEditor();

  std::optional<std::string> RemapVariantName(const std::string& bundleName) const;
  // These leave `taken` empty, and hold nothing, when they fail.
  Routine AcquireBundle(const AssetRequest& request, BundleReference& taken);
  Routine LoadBundleInRoutine(std::string bundleName, BundleLoadType loadType,
                              BundleReference& taken);
  Routine LoadWithDependencies(std::string bundleName, BundleReference& taken);
  Routine OpenBundle(std::string bundleName, BundleLoadType loadType, BundleReference& taken);
  WebRequest GetWebRequest(const std::string& bundleName) const;
  Task<Ref<AssetBundle>> GetAssetBundle(const WebRequest& request, const std::string& bundleName,
                                        BundleLoadType loadType) const;
  AssetBundleInfo* GetLoadedAssetBundle(const std::string& bundleName);
  void UnloadBundle(BundleReference& reference);
  void UnloadDependencies(const std::string& bundleName);
  bool UnloadBundleInternal(const std::string& bundleName, bool force);

  Ref<AssetBundleSetting> _bundleSetting = AssetBundleSetting::Instance();
  Ref<IEditorAssetLoader> _editorAssetLoader;

  Ref<AssetBundleManifest> _manifest;
  bool _isManifestExpected = true;
  BundleDict _loadedAssetBundleDict;
  std::map<std::string, Dependencies> _dependencyDict;
  std::vector<std::string> _loadingAssetBundleNameList;
  bool _unloadAllLoadedObjects = true;

  std::vector<std::string> _variants;
  // Sorted.
  std::vector<std::string> _bundlesWithVariant;
  // From a name without its variant to the bundle of an active one.
  std::map<std::string, std::string> _variantDict;

  RequestDict _assetRequestDict;
  std::vector<Ref<AssetGroupRequest>> _assetGroupRequestList;
  std::deque<std::shared_ptr<AssetRequest>> _assetRequestQueue;
  int _runningLoadCount = 0;

  int _maxCacheCount = 100;
  float _maxCacheTime = 10;
  int _maxSimultaneousLoadingCount = 6;
  float _unloadUnusedAssetsInterval = 120;
  double _lastUnloadUnusedAssetsTime = 0;
};

}  // namespace DODuzuvozav
