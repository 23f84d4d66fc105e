/*
 * Measures a group's children along one axis and then gives each its place and size there.
 * Measuring leaves the group's own total in `_measured`, which the group above reads, and the list
 * of children in `_children`, which arranging uses up. Both steps must therefore run for one axis
 * before the next axis begins, and nested groups must be measured before this one.
 */
#include "engine/ui/layout/layout_group.h"

#include <algorithm>

namespace Engine {
namespace {

bool TakesPart(const UIRect& child) {
  const LayoutElement* element = IfRunning(child.parts.layoutElement);
  return child.GetSceneObject().IsActiveInHierarchy() && !(element && element->IgnoreLayout());
}

bool FitsItself(const UIRect& child, int axis) {
  const SizeFitter* fitter = IfRunning(child.parts.sizeFitter);
  return fitter && fitter->Fits(axis);
}

}  // namespace

void LayoutGroup::MeasureChildren(int axis) {
  const bool along = axis == _direction;
  const auto combine = [along](float& total, float part) {
    // Children of 30 and 50 need 80 along the group, but only 50 across it.
    total = along ? total + part : std::max(total, part);
  };
  LayoutSize total;
  _children.clear();
  for (const Ref<Transform>& node : GetUIRect().Children()) {
    UIRect* child = UIRect::From(node.Get());
    if (!child || !TakesPart(*child)) continue;
    LayoutSize size;
    if (FitsItself(*child, axis)) {
      size.min = size.preferred = Layout::Measure(*child, axis).preferred;
    } else if (_controls[axis]) {
      size = Layout::Measure(*child, axis);
    } else {
      // Least and preferred size are the same, so a child whose size the group does not control is
      // never planned smaller than it is.
      size.min = size.preferred = child->SizeDelta()[axis];
    }
    combine(total.min, size.min);
    combine(total.preferred, size.preferred);
    combine(total.flexible, size.flexible);
    // This comes after the totals, so the forced weight shares out room in here but is not
    // reported to the group above.
    if (_expands[axis]) size.flexible = std::max(size.flexible, 1.f);
    _children.push_back({child, size});
  }
  // The size is unsigned, so an empty list must not reach the subtraction. Three children with a
  // spacing of 10 have gaps of 20.
  const float gaps = along && !_children.empty() ? _spacing * (_children.size() - 1) : 0;
  const float frame = _padding.Total(axis) + gaps;
  _measured[axis] = {total.min + frame, total.preferred + frame, total.flexible};
}

void LayoutGroup::ArrangeChildren(int axis) {
  const float room = GetUIRect().Size()[axis];
  axis == _direction ? ArrangeAlong(axis, room) : ArrangeAcross(axis, room);
  _children.clear();
}

void LayoutGroup::ArrangeAlong(int axis, float room) {
  const LayoutSize total = _measured[axis];
  float weights = 0;
  for (const Child& child : _children) weights += child.size.flexible;
  const float spare = std::max(room - total.preferred, 0.f);
  // How far each child gets from its least size towards the one it prefers.
  const float comfort = Clamp01((room - total.min) / (total.preferred - total.min));

  float inset = _padding.Before(axis);
  // With no weights nobody takes the spare room, so the whole row shifts by its alignment instead.
  if (weights == 0) inset += spare * AlignmentOf(_childAlignment)[axis];
  for (const Child& child : _children) {
    // If the totals are 100 and 200 and the room is 150, `comfort` is 0.5, and a child of 40 to 80
    // gets 60.
    float cell = Lerp(child.size.min, child.size.preferred, comfort);
    if (weights > 0) cell += spare * child.size.flexible / weights;
    Place(child, axis, inset, cell);
    inset += cell + _spacing;
  }
}

void LayoutGroup::ArrangeAcross(int axis, float room) {
  const float inner = room - _padding.Total(axis);
  for (const Child& child : _children) {
    const float wanted = child.size.flexible > 0 ? inner : std::min(inner, child.size.preferred);
    const float cell = std::max(wanted, child.size.min);
    // This is negative when the least size exceeds the room: 120 in 100, centred, starts 10 before
    // the padding's edge.
    const float before = (inner - cell) * AlignmentOf(_childAlignment)[axis];
    Place(child, axis, _padding.Before(axis) + before, cell);
  }
}

void LayoutGroup::Place(const Child& child, int axis, float inset, float cell) const {
  // The rect may have gone since it was measured.
  if (!child.rect) return;
  const bool fillsCell = _controls[axis] && !FitsItself(*child.rect, axis);
  // A child that keeps its own size is aligned within its cell: 60 in a cell of 100, centred, is
  // moved in by 20.
  const float size = fillsCell ? cell : child.size.preferred;
  child.rect->DriveSpan(axis, inset + (cell - size) * AlignmentOf(_childAlignment)[axis], size);
}

void LayoutGroup::OnEnable() {
  // Set before the mark, which looks for the group through this pointer.
  GetUIRect().parts.layoutGroup = this;
  LayoutBehaviour::OnEnable();
}

}  // namespace Engine
