/*
 * Decides for each drag whether this view or its ancestors get it. OnStart collects the ancestors'
 * handlers; OnBeginDrag then picks a target, or leaves it uncertain and holds the begin event back
 * until a later OnDrag settles it. The end goes to whoever was given the begin, from OnEndDrag or,
 * if the view is disabled first, from OnDisable.
 */
#include "framework/ui/scrolling/inner_scroll_rect.h"

#include "engine/render/screen.h"

namespace DODuzuvozav {

namespace {

template <class Handler>
void CollectAbove(const Transform& start, std::vector<Ref<Handler>>& handlers) {
  // Starts at the parent, so the view never forwards to itself, and lists the nearest ancestors
  // first.
  for (const Transform* node = start.Parent(); node; node = node->Parent()) {
    const auto found = node->GetSceneObject().GetComponents<Handler>();
    handlers.insert(handlers.end(), found.begin(), found.end());
  }
}

// A copy of the list, since a handler may destroy its owner.
template <class Handler>
void Forward(std::vector<Ref<Handler>> handlers, void (Handler::*method)(PointerEvent&),
             PointerEvent& event) {
  for (const Ref<Handler>& handler : handlers) {
    if (handler) (*handler.*method)(event);
  }
}

}  // namespace

void InnerScrollRect::OnInitializePotentialDrag(PointerEvent& event) {
  // The direction is not known yet, so both the ancestors and this view prepare.
  Forward(_initializePotentialDragHandlerList,
          &IInitializePotentialDragHandler::OnInitializePotentialDrag, event);
  ScrollView::OnInitializePotentialDrag(event);
}

void InnerScrollRect::OnBeginDrag(PointerEvent& event) {
  if (_beginDragHandlerList.empty()) return ScrollView::OnBeginDrag(event);
  _beginDragData = &event;
  // The press position, so that movement before the drag was recognised counts towards the
  // threshold.
  _startPosition = event.pressPosition;
  BeginAt(event.position);
}

void InnerScrollRect::OnDrag(PointerEvent& event) {
  // Separate tests, not a chain: the event that settles the target is also delivered to it, right
  // after the begin.
  if (_dragTarget == DragTarget::Uncertain) BeginAt(event.position);
  if (_dragTarget == DragTarget::Parent) Forward(_dragHandlerList, &IDragHandler::OnDrag, event);
  if (_dragTarget == DragTarget::Self) ScrollView::OnDrag(event);
}

void InnerScrollRect::OnEndDrag(PointerEvent& event) {
  // Reset before any handler runs, so that one which disables this view does not cause a second
  // end from OnDisable.
  const DragTarget target = std::exchange(_dragTarget, DragTarget::Self);
  _startPosition = {};
  _beginDragData = nullptr;
  // Whatever the target: a second finger may have changed it during a drag of this view's own.
  ScrollView::OnEndDrag(event);
  if (target == DragTarget::Parent)
    Forward(_endDragHandlerList, &IEndDragHandler::OnEndDrag, event);
}

InnerScrollRect::DragTarget InnerScrollRect::TargetAt(Vector2 position) const {
  const Vector2 moved = glm::abs(position - _startPosition);
  const int axis = moved.x > moved.y ? AxisX : AxisY;
  // For a view that scrolls only vertically, with a threshold of 50 across, a move of (10, 30) is
  // its own at once, (30, 10) is uncertain and (60, 10) goes to the ancestors. A tie stays here.
  if (moved.x == moved.y || (axis == AxisX ? horizontal : vertical)) return DragTarget::Self;
  return moved[axis] >= _drageDeltaThreshold[axis] ? DragTarget::Parent : DragTarget::Uncertain;
}

void InnerScrollRect::BeginAt(Vector2 position) {
  _dragTarget = TargetAt(position);
  if (_dragTarget == DragTarget::Uncertain) return;
  // Copied first, since a handler that disables this view clears the member.
  const Ref<PointerEvent> kept = _beginDragData;
  if (_dragTarget == DragTarget::Self) return ScrollView::OnBeginDrag(*kept);
  Forward(_beginDragHandlerList, &IBeginDragHandler::OnBeginDrag, *kept);
}

void InnerScrollRect::OnStart() {
  _drageDeltaThreshold = Screen::Size() * dragDeltaRate;
  CollectAbove(GetTransform(), _initializePotentialDragHandlerList);
  CollectAbove(GetTransform(), _dragHandlerList);
  CollectAbove(GetTransform(), _beginDragHandlerList);
  CollectAbove(GetTransform(), _endDragHandlerList);
}

// The rest of the drag will not reach this view, so its ancestors would wait for ever for its end.
void InnerScrollRect::OnDisable() {
  ScrollView::OnDisable();
  const Ref<PointerEvent> event = std::exchange(_beginDragData, nullptr);
  if (std::exchange(_dragTarget, DragTarget::Self) != DragTarget::Parent) return;
  // Filtered in a copy, so that handlers not running now are still there for the next drag.
  auto running = _endDragHandlerList;
  std::erase_if(running, [](const Ref<IEndDragHandler>& handler) {
    return !IfRunning(handler.As<Behaviour>());
  });
  Forward(std::move(running), &IEndDragHandler::OnEndDrag, *event);
}

void InnerScrollRect::OnDispose() {
  ScrollView::OnDispose();
  _initializePotentialDragHandlerList.clear();
  _dragHandlerList.clear();
  _beginDragHandlerList.clear();
  _endDragHandlerList.clear();
}

}  // namespace DODuzuvozav
