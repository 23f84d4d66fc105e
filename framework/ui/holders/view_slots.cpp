#include "framework/ui/holders/view_slots.h"

#include "framework/kernel/settings/doduzuvozav_setting.h"
#include "framework/kernel/startup/kq_context.h"
#include "framework/ui/utility/ui_utility.h"

namespace DODuzuvozav {

void StoreAsset(const LuaTableRef& table, std::string_view key, const Ref<Object>& asset) {
  if (const auto atlas = asset.As<SpriteAtlas>()) {
    table.Set(key, Utility::GetAtlasSprites(*atlas));
  } else {
    table.Set(key, asset.Get());
  }
}

// These walk copies, because a table's metamethod may add slots.

void ViewSlots::CopySceneObjectToLuaTable(const LuaTableRef& table) const {
  for (const auto& slot : std::vector(sceneObjectHolderList))
    table.Set(slot.name, slot.sceneObject);
}

void ViewSlots::CopyAssetToLuaTable(const LuaTableRef& table) const {
  for (const auto& slot : std::vector(assetHolderList)) StoreAsset(table, slot.name, slot.asset);
}

void ViewSlots::CopyDataToLuaTable(const LuaTableRef& table) const {
  for (const auto& slot : std::vector(propertyList)) table.Set(slot.name, slot.value);
}

void ViewSlots::AddSceneObject(Ref<SceneObject> object) {
  KQSceneObjectItem& slot = sceneObjectHolderList.emplace_back();
  slot.sceneObject = std::move(object);
  slot.SetDefaultName();
}

void ViewSlots::AddAsset(Ref<Object> asset) {
  KQAssetItem& slot = assetHolderList.emplace_back();
  slot.asset = std::move(asset);
  slot.SetDefaultName();
}

const std::vector<LabelValuePair>& KQViewFormOptions::LayerOptions() {
  [[clang::no_destroy]] static const auto s_layerOptions =
      KQContext::Resolve<DODuzuvozavSetting>()->viewLayers;
  return s_layerOptions;
}

}  // namespace DODuzuvozav
