// What the asset manager keeps for each asset path, and the handle that a caller gets for a load.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/bundles/asset_bundle.h"
#include "engine/script/lua_ref.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav {

enum class AssetRquestStatus { Waiting, Loading, Completed };

// One reference on an open bundle. Empty once it has been given back, or the bundle closed.
struct BundleReference {
  std::string bundleName;
  Ref<AssetBundle> bundle;
  // It also keeps the bundle's dependencies open.
  bool holdsDependencies = false;
};

class AssetRequest {
 public:
  // It starts with one reference.
  AssetRequest(std::string path, std::optional<std::string> bundleName, std::string assetName,
               const TypeInfo& assetType);

  void Reload();
  void Unload();
  bool IsUnloaded() const { return _referencedCount <= 0; }

  // For when it leaves the cache. A load that is still running then comes to nothing.
  void Destroy();
  bool IsDestroyed() const { return _isDestroyed; }

  const std::string path;
  // None when no active variant has the bundle.
  const std::optional<std::string> bundleName;
  const std::string assetName;
  const TypeInfo& assetType;
  const int createdInFrame = Time::FrameCount();

  AssetRquestStatus status = AssetRquestStatus::Waiting;
  Ref<Object> asset;
  BundleReference bundleReference;
  // The game time at which the last reference went; -1 while there is one.
  double unloadTime = -1;

 private:
  int _referencedCount = 1;
  bool _isDestroyed = false;
};

// Calls back once, when every one of its assets is there, and never if one of them fails. The
// assets stay until `Unload`; dropping the handle does not release them.
class AssetGroupRequest final : public Object {
 public:
  using Callback = std::function<void(const std::vector<Ref<Object>>& assets)>;

  AssetGroupRequest(std::vector<std::shared_ptr<AssetRequest>> requests, Callback callback,
                    LuaFunctionRef luaCallback);

  // Also drops the callbacks. A second call does nothing.
  void Unload();
  // From 0; none out of range or after `Unload`.
  Ref<Object> GetAsset(int index) const;

  bool IsLoadComplete() const;
  // Whether one of its loads has ended without an asset.
  bool HasFailed() const;
  void OnLoadComplete();
  void DisposeCallback();

 private:
  std::vector<std::shared_ptr<AssetRequest>> _assetRequestList;
  Callback _callback;
  LuaFunctionRef _luaCallback;
};

}  // namespace DODuzuvozav
