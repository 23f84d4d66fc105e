// The transform of a UI element: a rectangle whose corners are tied to anchors in its parent's.
#pragma once

#include <array>
#include <optional>

#include "engine/scene/scene_object.h"

namespace Engine {

class Canvas;
class CanvasGroup;
class Clip;
class Graphic;
class LayoutElement;
class LayoutGroup;
class SizeFitter;

// Wherever an axis is a number, it indexes a vector.
inline constexpr int AxisX = 0;
inline constexpr int AxisY = 1;

class UIRect final : public Transform {
 public:
  // Null for another kind of transform, and for none.
  static UIRect* From(Transform* transform);
  // The object's rect, which takes the place of a plain transform.
  static UIRect& Of(SceneObject& object);

  UIRect* ParentRect() const { return From(Parent()); }

  // Fractions of the parent's rectangle.
  Vector2 AnchorMin() const { return _anchorMin; }
  void SetAnchorMin(Vector2 anchor) { Change(_anchorMin, anchor); }
  Vector2 AnchorMax() const { return _anchorMax; }
  void SetAnchorMax(Vector2 anchor) { Change(_anchorMax, anchor); }

  // The fraction of this rectangle at which its origin lies.
  Vector2 Pivot() const { return _pivot; }
  void SetPivot(Vector2 pivot) { Change(_pivot, pivot); }

  // From the anchors to the pivot.
  Vector2 AnchoredPosition() const { return _anchoredPosition; }
  void SetAnchoredPosition(Vector2 position) { Change(_anchoredPosition, position); }
  Vector3 AnchoredPosition3D() const { return {_anchoredPosition, LocalPosition().z}; }
  void SetAnchoredPosition3D(Vector3 position);
  void SetLocalPosition(Vector3 position) override;

  // How much larger it is than the space between its anchors.
  Vector2 SizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(Vector2 size);

  // From each anchor to its corner. Setting one leaves the other corner where it is.
  Vector2 OffsetMin() const { return _anchoredPosition - _sizeDelta * _pivot; }
  void SetOffsetMin(Vector2 offset) { SetOffsets(offset, OffsetMax()); }
  Vector2 OffsetMax() const { return _anchoredPosition + _sizeDelta * (1.f - _pivot); }
  void SetOffsetMax(Vector2 offset) { SetOffsets(OffsetMin(), offset); }

  // Makes it fill its parent.
  void Stretch();

  // In its own space.
  Rect GetRect() const { return {-_pivot.x * _size.x, -_pivot.y * _size.y, _size.x, _size.y}; }
  Vector2 Size() const { return _size; }

  // Bottom left, top left, top right, bottom right.
  std::array<Vector3, 4> LocalCorners() const;
  std::array<Vector3, 4> WorldCorners() const;

  // ---- For the canvas and the layout. ----

  // The size delta as it was last set by anything but the layout.
  Vector2 OwnSizeDelta() const { return _ownSizeDelta; }
  void DriveSize(int axis, float size);
  // `inset` is measured from the parent's left or top edge.
  void DriveSpan(int axis, float inset, float size);
  // While it has a fixed size its anchors are ignored, and its position is a plain transform's.
  void FixSize(std::optional<Vector2> size);

  // The components beside it that walks of the tree ask for, so that no walk has to search.
  struct Parts {
    Ref<Canvas> canvas;
    Ref<CanvasGroup> group;
    Ref<Clip> clip;
    Ref<Graphic> graphic;
    Ref<LayoutElement> layoutElement;
    Ref<LayoutGroup> layoutGroup;
    Ref<SizeFitter> sizeFitter;
  } parts;

 private:
  friend class Layout;

  void Change(Vector2& field, Vector2 value);
  void SetOffsets(Vector2 min, Vector2 max);
  Rect ParentArea() const;
  Vector2 AnchorPoint() const;
  void Refresh();

  void OnParentChanged() override;
  void OnChildrenChanged() override;
  void OnTransformChanged() override;
  void Synchronise() override;

  Vector2 _anchorMin{0.5f};
  Vector2 _anchorMax{0.5f};
  Vector2 _pivot{0.5f};
  Vector2 _anchoredPosition{};
  Vector2 _sizeDelta{100};
  Vector2 _ownSizeDelta{100};
  std::optional<Vector2> _fixedSize;
  Vector2 _size{100};
  // The pivot that the children were last placed by.
  Vector2 _appliedPivot{0.5f};
  bool _awaitsLayout = false;
};

}  // namespace Engine
