#include "framework/ui/holders/slots.h"

#include <set>

#include <utf8proc.h>

#include "engine/assets/asset.h"
#include "engine/core/text.h"
#include "engine/reflect/type_info.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text.h"
#include "framework/ui/holders/view_slots.h"

namespace DODuzuvozav {

namespace {

constexpr std::pair<std::string_view, std::string_view> ClassNameTypeStringMapping[] = {
    {"Font", "Font"},      {"SceneObject", "Prefab"}, {"Sprite", "Sprite"},
    {"TextAsset", "Text"}, {"Texture", "Texture"},    {"SpriteAtlas", "Atlas"}};

bool IsLetterOrDigit(char32_t character) {
  const auto category = utf8proc_category(character);
  return (category >= UTF8PROC_CATEGORY_LU && category <= UTF8PROC_CATEGORY_LO) ||
         category == UTF8PROC_CATEGORY_ND;
}

// `objectFlags` gives what is wrong with a slot apart from its name.
template <class Slot, class Flags>
bool Validate(std::vector<Slot>& slots, Flags objectFlags) {
  std::set<std::string_view> names;
  bool valid = true;
  for (Slot& slot : slots) {
    const bool isNamed = !slot.name.empty() && names.insert(slot.name).second;
    slot.InValidFlag = (isNamed ? 0 : Slot::NameInValidFlag) | objectFlags(slot);
    valid = valid && slot.InValidFlag == 0;
  }
  return valid;
}

}  // namespace

std::string KQObjectItem::ConvertObjectNameToPropertyName(std::string_view name) {
  std::string converted;
  while (!name.empty()) {
    const char32_t character = TakeCharacter(name);
    if (IsWhiteSpace(character)) continue;
    if (converted.empty()) {
      AppendCharacter(converted, utf8proc_tolower(character));
    } else {
      AppendCharacter(converted, IsLetterOrDigit(character) ? character : U'_');
    }
  }
  return converted;
}

void KQObjectItem::NameAfter(std::string_view objectName) {
  if (Trim(name).empty() && !Trim(objectName).empty())
    name = ConvertObjectNameToPropertyName(objectName);
}

void KQSceneObjectItem::SetDefaultName() {
  if (sceneObject) NameAfter(sceneObject->name);
}

std::string_view KQSceneObjectItem::KindLabel() const {
  for (const std::string_view label : {"ChildView", "Button", "Text", "Image"}) {
    if (name.ends_with(label)) return label;
  }
  if (!sceneObject) return "";
  if (sceneObject->GetComponent<KQSceneObjectHolder>()) return "ChildView";
  if (sceneObject->GetComponent<Button>()) return "Button";
  if (sceneObject->GetComponent<Text>()) return "Text";
  return sceneObject->GetComponent<Image>() ? "Image" : "";
}

void KQAssetItem::SetDefaultName() {
  if (const auto content = asset.As<Asset>()) NameAfter(content->name);
  if (const auto view = asset.As<SceneObject>()) NameAfter(view->name);
}

std::string_view KQAssetItem::KindLabel() const {
  for (const auto& [className, label] : ClassNameTypeStringMapping) {
    if (asset && asset->GetType().name == className) return label;
  }
  return "";
}

bool ValidateSlots(std::vector<KQSceneObjectItem>& slots) {
  return Validate(
      slots, [](const auto& slot) { return slot.sceneObject ? 0 : slot.SceneObjectInValidFlag; });
}

bool ValidateSlots(std::vector<KQAssetItem>& slots) {
  return Validate(slots, [](const auto& slot) { return slot.asset ? 0 : slot.AssetInValidFlag; });
}

bool ValidateSlots(std::vector<KQPropertyItem>& slots) {
  return Validate(slots, [](const auto&) { return 0; });
}

}  // namespace DODuzuvozav
