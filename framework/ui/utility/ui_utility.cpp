#include "framework/ui/utility/ui_utility.h"

#include "engine/core/text.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text.h"
#include "framework/kernel/extensions/scene_object_extensions.h"
#include "framework/ui/screen/safe_area_adaptiver.h"
#include "framework/ui/screen/screen_adaptiver.h"

namespace DODuzuvozav::Utility {

using namespace SceneObjectExtensions;

Rect GetReferenceSafeArea() { return SafeAreaAdaptiver::ReferenceSafeArea; }

Vector2 GetScreenAdaptiverCanvasSize() {
  static Vector2 s_canvasSize{};
  if (s_canvasSize == Vector2(0)) s_canvasSize = ScreenAdaptiver::GetCanvasSize();
  return s_canvasSize;
}

void ForceRebuildLayoutImmediate(UIRect& layoutRoot) { Layout::Rebuild(layoutRoot); }

Vector2 ScreenPointToLocalPoint(const UIRect& rect, Vector2 screenPoint,
                                const Ref<Camera>& camera) {
  return ScreenPointToLocal(rect, screenPoint, camera);
}

std::vector<Vector2> ScreenPointToLocalPoints(Vector2 screenPoint, const Ref<Camera>& camera,
                                              const std::vector<Ref<UIRect>>& rects) {
  std::vector<Vector2> points;
  for (const Ref<UIRect>& rect : rects)
    points.push_back(ScreenPointToLocal(*rect, screenPoint, camera));
  return points;
}

std::array<Vector3, 4> GetWorldCorners(SceneObject& object) {
  return object.GetComponent<UIRect>()->WorldCorners();
}

void SetOverrideSorting(const Ref<SceneObject>& object, bool blockRaycaster, int sortingOrder) {
  if (!object) return;
  const auto canvas = GetOrAddComponent<Canvas>(object);
  if (blockRaycaster) GetOrAddComponent<UIRaycaster>(object);
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(sortingOrder);
}

void ResetOverrideSorting(const Ref<SceneObject>& object) {
  if (const auto raycaster = FindComponent<UIRaycaster>(object)) raycaster->Destroy();
  if (const auto canvas = FindComponent<Canvas>(object)) canvas->Destroy();
}

Ref<CanvasGroup> GetOrAddCanvasGroup(const Ref<SceneObject>& object) {
  return GetOrAddComponent<CanvasGroup>(object);
}

float GetTextPreferredWidth(const Ref<SceneObject>& object, std::string_view content) {
  const auto text = FindComponent<Text>(object);
  return text ? text->PreferredWidthOf(content) : 0;
}

void SetTextAlignment(const Ref<SceneObject>& object, TextAnchor alignment) {
  if (const auto text = FindComponent<Text>(object)) text->SetAlignment(alignment);
}

void SetMaterial(const Ref<SceneObject>& object, Ref<Material> material) {
  if (const auto image = FindComponent<Image>(object)) image->SetMaterial(std::move(material));
}

std::map<std::string, Ref<Sprite>> GetAtlasSprites(const SpriteAtlas& atlas) {
  std::map<std::string, Ref<Sprite>> sprites;
  for (const Ref<Sprite>& sprite : atlas.Sprites()) {
    if (sprite) sprites[ReplaceAll(ReplaceAll(sprite->name, "(Clone)", ""), "-", "_")] = sprite;
  }
  return sprites;
}

}  // namespace DODuzuvozav::Utility
