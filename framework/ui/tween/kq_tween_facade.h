// Makes the tweens that scripts use. A factory raises an error when the object lacks the component
// that it animates.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/tween/transform_motions.h"
#include "framework/ui/tween/tween.h"

namespace DODuzuvozav {

class KQTweenFacade final : public Object {
 public:
  // A timer: it animates nothing.
  static Ref<Tweener> NoneTo(float duration);
  static Ref<Tweener> ValueTo(LuaFunctionRef setter, double start, double end, float duration);
  static float EasedValue(float from, float to, float time, Ease ease);
  // Kills the tweens of the object and of its components.
  static void DoKill(SceneObject& object, bool complete);

  // ---- Transforms ----

  static Ref<Tweener> TweenMove(SceneObject& object, Vector3 position, float duration);
  static Ref<Tweener> TweenLocalMove(SceneObject& object, Vector3 position, float duration);
  static Ref<Tweener> TweenPath(SceneObject& object, std::vector<Vector3> waypoints,
                                float duration);
  static Ref<Tweener> TweenScale(SceneObject& object, Vector3 scale, float duration);
  static Ref<Tweener> TweenScaleX(SceneObject& object, float x, float duration);
  static Ref<Tweener> TweenScaleY(SceneObject& object, float y, float duration);
  // In local space.
  static Ref<Tweener> TweenRotate(SceneObject& object, Vector3 angles, RotateMode mode,
                                  float duration);

  // ---- Along a Bezier curve. `DoKill` does not reach these ----

  static Ref<Tweener> TweenBezier(SceneObject& object, std::vector<Vector3> points, float duration);
  static Ref<Tweener> TweenLocalBezier(SceneObject& object, std::vector<Vector3> points,
                                       float duration);
  static Ref<Tweener> TweenAnchorBezier(SceneObject& object, std::vector<Vector3> points,
                                        float duration);

  // ---- Rects ----

  static Ref<Tweener> TweenAnchorPos(SceneObject& object, Vector2 position, float duration);
  static Ref<Tweener> TweenAnchorPos3D(SceneObject& object, Vector3 position, float duration);
  static Ref<Tweener> TweenAnchorPosX(SceneObject& object, float x, float duration);
  static Ref<Tweener> TweenAnchorPosY(SceneObject& object, float y, float duration);
  static Ref<Tweener> TweenSizeDelta(SceneObject& object, Vector2 size, float duration);
  // For these two, the other side goes to what it is at the call.
  static Ref<Tweener> TweenSizeDeltaX(SceneObject& object, float width, float duration);
  static Ref<Tweener> TweenSizeDeltaY(SceneObject& object, float height, float duration);
  static Ref<Tweener> TweenOffsetMin(SceneObject& object, Vector2 offset, float duration);
  static Ref<Tweener> TweenOffsetMax(SceneObject& object, Vector2 offset, float duration);

  // ---- Graphics and controls ----

  static Ref<Tweener> TweenText(SceneObject& object, std::string text, float duration);
  static Ref<Tweener> TweenFade(SceneObject& object, float alpha, float duration);
  static Ref<Tweener> TweenColor(SceneObject& object, Color color, float duration);
  // Adds the group when it is missing.
  static Ref<Tweener> TweenCanvasGroupFade(SceneObject& object, float alpha, float duration);
  static Ref<Tweener> TweenFillAmount(SceneObject& object, float value, float duration);
  static Ref<Tweener> TweenPreferredSize(SceneObject& object, Vector2 size, float duration,
                                         bool snapping);
  static Ref<Tweener> TweenNormalizedPos(SceneObject& object, Vector2 position, float duration,
                                         bool snapping);
  static Ref<Tweener> TweenHorizontalNormalizedPos(SceneObject& object, float value, float duration,
                                                   bool snapping);
  static Ref<Tweener> TweenVerticalNormalizedPos(SceneObject& object, float value, float duration,
                                                 bool snapping);
  static Ref<Tweener> TweenSlider(SceneObject& object, float value, float duration, bool snapping);

  // ---- Every shared material of the object's renderer ----

  static Ref<Sequence> TweenMaterialFade(SceneObject& object, const std::string& property,
                                         float alpha, float duration);
  static Ref<Sequence> TweenMaterialColor(SceneObject& object, const std::string& property,
                                          Color color, float duration);
};

}  // namespace DODuzuvozav
