#include "framework/content/assets/asset_request.h"

#include <algorithm>

#include "framework/script_host/lua_function_helper.h"

namespace DODuzuvozav {

AssetRequest::AssetRequest(std::string path, std::optional<std::string> bundleName,
                           std::string assetName, const TypeInfo& assetType)
    : path(std::move(path)),
      bundleName(std::move(bundleName)),
      assetName(std::move(assetName)),
      assetType(assetType) {}

void AssetRequest::Reload() {
  ++_referencedCount;
  unloadTime = -1;
}

void AssetRequest::Unload() {
  if (_referencedCount > 0 && --_referencedCount == 0) unloadTime = Time::Now();
}

void AssetRequest::Destroy() {
  asset = nullptr;
  bundleReference = {};
  unloadTime = -1;
  _referencedCount = 0;
  _isDestroyed = true;
}

AssetGroupRequest::AssetGroupRequest(std::vector<std::shared_ptr<AssetRequest>> requests,
                                     Callback callback, LuaFunctionRef luaCallback)
    : _assetRequestList(std::move(requests)),
      _callback(std::move(callback)),
      _luaCallback(std::move(luaCallback)) {}

void AssetGroupRequest::Unload() {
  const Ref self(this);
  DisposeCallback();
  for (const auto& request : std::exchange(_assetRequestList, {})) request->Unload();
}

Ref<Object> AssetGroupRequest::GetAsset(int index) const {
  if (index < 0 || index >= std::ssize(_assetRequestList)) return nullptr;
  return _assetRequestList[index]->asset;
}

bool AssetGroupRequest::IsLoadComplete() const {
  return std::ranges::all_of(_assetRequestList,
                             [](const auto& request) { return !!request->asset; });
}

bool AssetGroupRequest::HasFailed() const {
  return std::ranges::any_of(_assetRequestList, [](const auto& request) {
    return request->status == AssetRquestStatus::Completed && !request->asset;
  });
}

void AssetGroupRequest::OnLoadComplete() {
  const Ref self(this);
  std::vector<Ref<Object>> assets;
  for (const auto& request : _assetRequestList) assets.push_back(request->asset);
  if (const Callback callback = std::exchange(_callback, nullptr)) {
    RunReported([&] { callback(assets); });
  }
  LuaFunctionHelper::Call(std::exchange(_luaCallback, {}), assets);
}

void AssetGroupRequest::DisposeCallback() {
  LuaFunctionHelper::Dispose(std::exchange(_luaCallback, {}));
  _callback = nullptr;
}

}  // namespace DODuzuvozav
