/*
 * Tells whether an asset is in use by counting the handles to it and to its parts, and comparing
 * that with the count taken when it was loaded.
 */
#include "engine/assets/loaded_asset.h"

#include "engine/assets/sprite_atlas.h"
#include "engine/scene/scene_object.h"

namespace Engine {

LoadedAsset::LoadedAsset(Ref<Object> object)
    : _object(std::move(object)), _ownHandles(CountHandles()) {}

bool LoadedAsset::IsWhole() const {
  const auto sprite = _object.As<Sprite>();
  return _object && (!sprite || sprite->GetTexture());
}

void LoadedAsset::Destroy() const {
  if (const auto sprite = _object.As<Sprite>()) sprite->GetTexture().Identity()->Destroy();
  _object.Identity()->Destroy();
}

// The handles that the count itself makes are included every time, so they cancel out. With 3 at
// loading, a result of 4 means that someone outside holds one.
std::size_t LoadedAsset::CountHandles() const {
  std::size_t count = _object.UseCount();
  if (const auto sprite = _object.As<Sprite>()) {
    count += sprite->GetTexture().UseCount();
  } else if (const auto atlas = _object.As<SpriteAtlas>()) {
    count += atlas->GetTexture().UseCount();
    for (const Ref<Sprite>& each : atlas->Sprites()) count += each.UseCount();
  } else if (const auto view = _object.As<SceneObject>()) {
    for (const Ref<Component>& part : view->GetComponentsInChildren<Component>(true)) {
      count += part.UseCount();
      // Counted at the Transform, not again for each other component of the same object.
      if (part.As<Transform>()) count += Ref(&part->GetSceneObject()).UseCount();
    }
  }
  return count;
}

}  // namespace Engine
