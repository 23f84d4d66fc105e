// Groups that place their active children in a row or a column.
#pragma once

#include <vector>

#include "engine/ui/layout/layout_element.h"

namespace Engine {

struct Padding {
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;

  // On the left or at the top.
  float Before(int axis) const { return axis == AxisX ? left : top; }
  float After(int axis) const { return axis == AxisX ? right : bottom; }
  float Total(int axis) const { return Before(axis) + After(axis); }

  bool operator==(const Padding&) const = default;
};

class LayoutGroup : public LayoutBehaviour {
 public:
  Padding GetPadding() const { return _padding; }
  void SetPadding(Padding padding) { Change(_padding, padding); }
  float Spacing() const { return _spacing; }
  void SetSpacing(float spacing) { Change(_spacing, spacing); }
  TextAnchor ChildAlignment() const { return _childAlignment; }
  void SetChildAlignment(TextAnchor alignment) { Change(_childAlignment, alignment); }

  // Whether the group sets its children's sizes, or only their places.
  bool ChildControlWidth() const { return _controls[AxisX]; }
  void SetChildControlWidth(bool on) { Change(_controls[AxisX], on); }
  bool ChildControlHeight() const { return _controls[AxisY]; }
  void SetChildControlHeight(bool on) { Change(_controls[AxisY], on); }

  // Whether every child takes a share of the spare room. At first they do so across the group only.
  bool ChildForceExpandWidth() const { return _expands[AxisX]; }
  void SetChildForceExpandWidth(bool on) { Change(_expands[AxisX], on); }
  bool ChildForceExpandHeight() const { return _expands[AxisY]; }
  void SetChildForceExpandHeight(bool on) { Change(_expands[AxisY], on); }

  // ---- The steps of `Layout`, in order. ----

  void MeasureChildren(int axis);
  LayoutSize Measured(int axis) const { return _measured[axis]; }
  void ArrangeChildren(int axis);

 protected:
  explicit LayoutGroup(int direction) : _direction(direction) { _expands[direction] = false; }

 private:
  struct Child {
    Ref<UIRect> rect;
    LayoutSize size;
  };

  void ArrangeAlong(int axis, float room);
  void ArrangeAcross(int axis, float room);
  void Place(const Child& child, int axis, float inset, float cell) const;
  void OnEnable() override;

  int _direction;
  Padding _padding;
  float _spacing = 0;
  TextAnchor _childAlignment = TextAnchor::UpperLeft;
  bool _controls[2] = {true, true};
  bool _expands[2] = {true, true};
  LayoutSize _measured[2];
  // Held from measuring to arranging.
  std::vector<Child> _children;
};

class HorizontalLayoutGroup final : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(AxisX) {}
};

class VerticalLayoutGroup final : public LayoutGroup {
 public:
  VerticalLayoutGroup() : LayoutGroup(AxisY) {}
};

}  // namespace Engine
