/*
 * Derives a rectangle's local position and size from its anchors, pivot, anchored position and
 * size delta. Changing one of these ends in Refresh, which places the rect within its parent's
 * and, when its size or pivot changed, refreshes the child rects in turn, marks the layout dirty
 * and tells the object. The layout writes through the Drive methods, which leave the own size
 * delta as it was, so that the two can be told apart. A fixed size switches the anchors off.
 */
#include "engine/ui/canvas/ui_rect.h"

#include <cmath>

#include "engine/render/screen.h"
#include "engine/ui/layout/layout.h"

namespace Engine {
namespace {

// One NaN would spread to every rectangle below, and never compare as unchanged.
float Finite(float value) { return std::isfinite(value) ? value : 0; }
Vector2 Finite(Vector2 value) { return {Finite(value.x), Finite(value.y)}; }

}  // namespace

UIRect* UIRect::From(Transform* transform) {
  // Comparing the exact type is enough, since the class is final.
  const bool isRect = transform && &transform->GetType() == &TypeOf<UIRect>();
  return isRect ? static_cast<UIRect*>(transform) : nullptr;
}

UIRect& UIRect::Of(SceneObject& object) {
  UIRect* rect = From(&object.GetTransform());
  return rect ? *rect : *object.AddComponent<UIRect>();
}

void UIRect::SetAnchoredPosition3D(Vector3 position) {
  // The depth goes straight to the base, as Refresh keeps whatever z it finds.
  Transform::SetLocalPosition({Vector2(LocalPosition()), Finite(position.z)});
  SetAnchoredPosition(position);
}

void UIRect::SetLocalPosition(Vector3 position) {
  if (!_fixedSize) _anchoredPosition = Finite(Vector2(position) - AnchorPoint());
  Transform::SetLocalPosition({Finite(Vector2(position)), Finite(position.z)});
}

void UIRect::SetSizeDelta(Vector2 size) {
  size = Finite(size);
  // An axis that is handed back as it was read may hold the layout's value.
  const Vector2 own = glm::mix(size, _ownSizeDelta, glm::equal(size, _sizeDelta));
  // Say the own width is 100 and the layout drove it to 300: writing back {300, 50} keeps 100 and
  // takes 50.
  if (own != std::exchange(_ownSizeDelta, own)) Layout::MarkDirty(*this);
  Change(_sizeDelta, size);
}

void UIRect::SetOffsets(Vector2 min, Vector2 max) {
  _anchoredPosition = Finite(min + (max - min) * _pivot);
  SetSizeDelta(max - min);
  // SetSizeDelta refreshes only when the size changed, and the position may have changed alone.
  // Offsets 10 and -20 with pivot 0.5 give position -5 and size delta -30.
  Refresh();
}

void UIRect::Stretch() {
  _anchorMin = Vector2(0);
  _anchorMax = Vector2(1);
  SetOffsets({}, {});
}

std::array<Vector3, 4> UIRect::LocalCorners() const {
  const Vector2 min = GetRect().Min();
  const Vector2 max = GetRect().Max();
  return {{{min, 0}, {min.x, max.y, 0}, {max, 0}, {max.x, min.y, 0}}};
}

std::array<Vector3, 4> UIRect::WorldCorners() const {
  auto corners = LocalCorners();
  for (Vector3& corner : corners) corner = TransformPoint(corner);
  return corners;
}

void UIRect::DriveSize(int axis, float size) {
  // A width of 50 between anchors 0 and 1 of a parent 200 wide gives a delta of -150.
  _sizeDelta[axis] = Finite(size - ParentArea().Size()[axis] * (_anchorMax - _anchorMin)[axis]);
  Refresh();
}

void UIRect::DriveSpan(int axis, float inset, float size) {
  _anchorMin[axis] = _anchorMax[axis] = axis == AxisX ? 0 : 1;
  // Height 40 at inset 10 with pivot 0.5 gives y = -30, so it spans -10 to -50 from the top edge.
  _anchoredPosition[axis] =
      Finite(axis == AxisX ? inset + size * _pivot.x : -inset - size * (1 - _pivot.y));
  DriveSize(axis, size);
}

void UIRect::FixSize(std::optional<Vector2> size) {
  if (size != std::exchange(_fixedSize, size)) Refresh();
}

void UIRect::Change(Vector2& field, Vector2 value) {
  value = Finite(value);
  if (value != std::exchange(field, value)) Refresh();
}

Rect UIRect::ParentArea() const {
  const UIRect* parent = ParentRect();
  return parent ? parent->GetRect() : Rect();
}

Vector2 UIRect::AnchorPoint() const {
  const Rect area = ParentArea();
  return area.Min() + area.Size() * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
}

void UIRect::Refresh() {
  if (!_fixedSize) {
    Transform::SetLocalPosition({Finite(AnchorPoint() + _anchoredPosition), LocalPosition().z});
  }
  const Vector2 size =
      Finite(_fixedSize.value_or(ParentArea().Size() * (_anchorMax - _anchorMin) + _sizeDelta));
  // A new pivot shifts GetRect even at the same size, and the children's anchors with it. Both are
  // stored before the children refresh, since they read them.
  if (size == _size && _pivot == _appliedPivot) return;
  _size = size;
  _appliedPivot = _pivot;
  for (std::size_t i = 0; i < Children().size(); ++i) {
    if (UIRect* child = From(Children()[i].Get())) child->Refresh();
  }
  Screen::MarkChanged();
  Layout::MarkDirty(*this);
  GetSceneObject().SendRectSizeChanged();
}

void UIRect::OnParentChanged() {
  Refresh();
  Screen::MarkChanged();
}

void UIRect::OnChildrenChanged() {
  if (parts.layoutGroup) Layout::MarkDirty(*this);
  Screen::MarkChanged();
}

void UIRect::OnTransformChanged() { Screen::MarkChanged(); }

// The object became active or inactive, which changes what its parent has to lay out.
void UIRect::Synchronise() {
  UIRect* parent = ParentRect();
  if (parent && parent->parts.layoutGroup) Layout::MarkDirty(*parent);
}

}  // namespace Engine
