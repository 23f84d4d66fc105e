// The members of the scripts' helper library that reach into the screen and its views. Those that
// take a `Ref` do nothing when the object is absent or lacks the component.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/sprite_atlas.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/layout/layout.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav::Utility {

// In canvas units.
Rect GetReferenceSafeArea();
// As it was when first asked for.
Vector2 GetScreenAdaptiverCanvasSize();

void ForceRebuildLayoutImmediate(UIRect& layoutRoot);
Vector2 ScreenPointToLocalPoint(const UIRect& rect, Vector2 screenPoint, const Ref<Camera>& camera);
std::vector<Vector2> ScreenPointToLocalPoints(Vector2 screenPoint, const Ref<Camera>& camera,
                                              const std::vector<Ref<UIRect>>& rects);
// Bottom left, top left, top right, bottom right. Raises an error for an object without a UI rect.
std::array<Vector3, 4> GetWorldCorners(SceneObject& object);

void SetOverrideSorting(const Ref<SceneObject>& object, bool blockRaycaster, int sortingOrder);
// Destroys the object's raycaster and canvas, whoever added them.
void ResetOverrideSorting(const Ref<SceneObject>& object);
Ref<CanvasGroup> GetOrAddCanvasGroup(const Ref<SceneObject>& object);

float GetTextPreferredWidth(const Ref<SceneObject>& object, std::string_view content);
void SetTextAlignment(const Ref<SceneObject>& object, TextAnchor alignment);
void SetMaterial(const Ref<SceneObject>& object, Ref<Material> material);

// By their names, without "(Clone)" and with "_" for "-".
std::map<std::string, Ref<Sprite>> GetAtlasSprites(const SpriteAtlas& atlas);

}  // namespace DODuzuvozav::Utility
