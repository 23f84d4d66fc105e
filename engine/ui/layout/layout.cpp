/*
 * Queues the roots of changed layout trees and lays each one out again, one axis after the other.
 * A change climbs through the running groups to the outermost one, which joins a pending list. The
 * list is worked off in rounds, since laying out one tree may mark another. Within a tree, sizes
 * are measured from the leaves up and then handed out from the root down. A flag on each rect
 * keeps it from being queued twice, and a pointer to the tree at work turns nested rebuilds into
 * marks.
 */
#include "engine/ui/layout/layout.h"

#include <algorithm>

#include "engine/core/scope_exit.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/layout/layout_group.h"

namespace Engine {
namespace {

// Laying out one tree can resize another. Trees that never agree wait for the next frame.
constexpr int MaxRounds = 16;

[[clang::no_destroy]] std::vector<Ref<UIRect>> s_pending;
[[clang::no_destroy]] std::vector<Ref<UIRect>> s_round;
const UIRect* s_rebuilding = nullptr;
std::size_t s_rebuildCount = 0;

UIRect& RootOf(UIRect& rect) {
  UIRect* parent = rect.ParentRect();
  return parent && IfRunning(parent->parts.layoutGroup) ? RootOf(*parent) : rect;
}

template <class Visit>
void ForEachActiveChild(UIRect& rect, const Visit& visit) {
  for (std::size_t i = 0; i < rect.Children().size(); ++i) {
    UIRect* child = UIRect::From(rect.Children()[i].Get());
    if (child && child->GetSceneObject().IsActiveInHierarchy()) visit(*child);
  }
}

void MeasureTree(UIRect& rect, int axis) {
  LayoutGroup* group = IfRunning(rect.parts.layoutGroup);
  if (!group) return;
  ForEachActiveChild(rect, [axis](UIRect& child) { MeasureTree(child, axis); });
  group->MeasureChildren(axis);
}

void ArrangeTree(UIRect& rect, int axis) {
  const SizeFitter* fitter = IfRunning(rect.parts.sizeFitter);
  // The fitter goes first, since the group below takes the rect's size as its room.
  if (fitter && fitter->Fits(axis)) rect.DriveSize(axis, Layout::Measure(rect, axis).preferred);
  LayoutGroup* group = IfRunning(rect.parts.layoutGroup);
  if (!group) return;
  group->ArrangeChildren(axis);
  ForEachActiveChild(rect, [axis](UIRect& child) { ArrangeTree(child, axis); });
}

}  // namespace

void Layout::MarkDirty(UIRect& rect) {
  UIRect& root = RootOf(rect);
  // Marks from the tree now being laid out are dropped, so that it cannot queue itself again
  // through its own changes.
  if (&root == s_rebuilding) return;
  if (!IfRunning(root.parts.layoutGroup) && !IfRunning(root.parts.sizeFitter)) return;
  if (!std::exchange(root._awaitsLayout, true)) s_pending.emplace_back(&root);
}

void Layout::RebuildPending() {
  if (s_rebuilding) return;
  for (int round = 0; round < MaxRounds && !s_pending.empty(); ++round) {
    // Marks made during the round land in the emptied `s_pending`, so the list being walked does
    // not change.
    s_round.swap(s_pending);
    for (const Ref<UIRect>& marked : s_round) {
      // It may have come under a group since it was marked.
      if (marked && std::exchange(marked->_awaitsLayout, false)) Rebuild(RootOf(*marked));
    }
    s_round.clear();
  }
}

void Layout::Rebuild(UIRect& root) {
  if (s_rebuilding) return MarkDirty(root);
  s_rebuilding = &root;
  const ScopeExit done([] { s_rebuilding = nullptr; });
  // A direct call may find the root still queued; with the flag cleared, `RebuildPending` skips
  // that entry.
  root._awaitsLayout = false;
  ++s_rebuildCount;
  for (const int axis : {AxisX, AxisY}) {
    MeasureTree(root, axis);
    ArrangeTree(root, axis);
  }
}

LayoutSize Layout::Measure(const UIRect& rect, int axis) {
  const LayoutElement* element = IfRunning(rect.parts.layoutElement);
  const LayoutSize asked = element ? element->Asked(axis) : LayoutSize{-1, -1, -1};

  LayoutSize size;
  if (const LayoutGroup* group = IfRunning(rect.parts.layoutGroup)) {
    size = group->Measured(axis);
  } else if (asked.preferred < 0) {
    const Graphic* graphic = IfRunning(rect.parts.graphic);
    // An element that gives only a least size or a weight falls back to 0, not to the rect's own
    // size.
    const bool asksNothing = asked.min < 0 && asked.flexible < 0;
    size.preferred = (graphic ? graphic->PreferredSize(axis) : std::nullopt)
                         .value_or(asksNothing ? rect.OwnSizeDelta()[axis] : 0);
  }
  if (asked.min >= 0) size.min = asked.min;
  if (asked.preferred >= 0) size.preferred = asked.preferred;
  if (asked.flexible >= 0) size.flexible = asked.flexible;
  // With a least size of 50 and a text that prefers 30, the result is 50.
  size.preferred = std::max(size.min, size.preferred);
  return size;
}

std::size_t Layout::RebuildCount() { return s_rebuildCount; }

}  // namespace Engine
