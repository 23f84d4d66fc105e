// The named slots in which a view template carries data for its script, and the aids for a tool
// that edits them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_object.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav {

struct KQObjectItem {
  static constexpr Color ValidColor = Color::White();
  static constexpr Color InvalidColor{1, 0, 0, 1};
  static constexpr int NameInValidFlag = 1;

  // "Close Button" gives "closeButton", and "Item-01" gives "item_01".
  static std::string ConvertObjectNameToPropertyName(std::string_view name);

  Color NameColor() const { return ColorFor(NameInValidFlag); }

  // Set by `ValidateSlots`.
  int InValidFlag = 0;
  std::string name;

 protected:
  Color ColorFor(int flags) const { return InValidFlag & flags ? InvalidColor : ValidColor; }
  void NameAfter(std::string_view objectName);
};

struct KQSceneObjectItem : KQObjectItem {
  static constexpr int SceneObjectInValidFlag = 2;

  // Names a slot that has no name after its object.
  void SetDefaultName();
  Color ObjectColor() const { return ColorFor(SceneObjectInValidFlag); }
  // "ChildView", "Button", "Text", "Image" or empty.
  std::string_view KindLabel() const;

  Ref<SceneObject> sceneObject;
};

struct KQAssetItem : KQObjectItem {
  static constexpr int AssetInValidFlag = 2;

  void SetDefaultName();
  Color ObjectColor() const { return ColorFor(AssetInValidFlag); }
  // Empty for an asset of another kind than those that views usually hold.
  std::string_view KindLabel() const;

  Ref<Object> asset;
};

struct KQPropertyItem : KQObjectItem {
  Color ItemColor() const { return ColorFor(~0); }

  std::string value;
};

// Flags each empty or repeated name and each missing object. True when nothing is flagged.
bool ValidateSlots(std::vector<KQSceneObjectItem>& slots);
bool ValidateSlots(std::vector<KQAssetItem>& slots);
bool ValidateSlots(std::vector<KQPropertyItem>& slots);

}  // namespace DODuzuvozav
