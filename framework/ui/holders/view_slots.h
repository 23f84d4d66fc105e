// The components that hand a view's named objects, assets and properties to its script.
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/script/lua_ref.h"
#include "framework/ui/holders/slots.h"

namespace DODuzuvozav {

struct LabelValuePair;

// `table[key] = asset`: an atlas as the table of its sprites, and a missing asset as nil.
void StoreAsset(const LuaTableRef& table, std::string_view key, const Ref<Object>& asset);

class ViewSlots : public Behaviour {
 public:
  // Each writes its list into the table, in order, by name.
  void CopySceneObjectToLuaTable(const LuaTableRef& table) const;
  void CopyAssetToLuaTable(const LuaTableRef& table) const;
  void CopyDataToLuaTable(const LuaTableRef& table) const;

  // Each appends a slot that is named after what it holds.
  void AddSceneObject(Ref<SceneObject> object);
  void AddAsset(Ref<Object> asset);

  std::vector<KQSceneObjectItem> sceneObjectHolderList;
  std::vector<KQAssetItem> assetHolderList;
  std::vector<KQPropertyItem> propertyList;

 protected:
  ViewSlots() = default;
};

// On a child view.
class KQSceneObjectHolder final : public ViewSlots {
 public:
  bool DoNotCreateChildView = false;
  std::string ChildViewLuaPath;
};

// On a view's root. The options mean nothing to the framework; the scripts act on them.
class KQViewFormOptions final : public ViewSlots {
 public:
  static constexpr std::string_view VIEW_OPTION_GROUP = "View Options";

  // The choices for `layer`, as the settings had them when first asked.
  static const std::vector<LabelValuePair>& LayerOptions();

  Ref<Object> Texture2DToSprite(Ref<Object> asset) const { return asset; }

  bool isHotUpdateView = false;
  bool isModal = true;
  bool isShowMask = true;
  bool isClickEmptyEnabled = false;
  std::string layer = "Popup";
  bool isDestroyOnHide = true;
  bool isAndroidBackEnabled = true;
};

}  // namespace DODuzuvozav
