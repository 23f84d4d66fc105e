#include "framework/ui/links/gesture_listener.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/async/clock.h"

namespace DODuzuvozav {

void GestureListener::Notify(GestureType gesture, auto... arguments) const {
  const auto found = _listenerMap.find(gesture);
  if (found == _listenerMap.end()) return;
  for (const LuaFunctionRef& listener : std::vector(found->second)) {
    if (listener) listener.Call(arguments...);
  }
}

void GestureListener::OnBeginDrag(PointerEvent& event) {
  _pointerID = event.pointerId;
  Record(event);
  Notify(begin_drag, event.position.x, event.position.y);
}

void GestureListener::OnDrag(PointerEvent& event) {
  if (event.pointerId != _pointerID) return;
  Record(event);
  Notify(drag, event.position.x, event.position.y);
}

void GestureListener::OnEndDrag(PointerEvent& event) {
  if (event.pointerId != _pointerID) return;
  Notify(end_drag, event.position.x, event.position.y);
  if (_deltas.empty()) return;

  const double seconds = Time::Now() - _deltas.front().time;
  Vector2 movement{};
  for (const DragDelta& step : _deltas) movement += step.movement;
  _deltas.clear();
  if (movement != Vector2(0) && seconds < TimeLimit) Swipe(movement);
}

void GestureListener::Add(GestureType gesture, const LuaFunctionRef& function) {
  std::vector<LuaFunctionRef>& listeners = _listenerMap[gesture];
  if (std::ranges::count(listeners, function) == 0) listeners.push_back(function);
}

void GestureListener::Remove(GestureType gesture, const LuaFunctionRef& function) {
  std::vector<LuaFunctionRef>& listeners = _listenerMap[gesture];
  std::erase(listeners, function);
  if (listeners.empty()) _listenerMap.erase(gesture);
}

void GestureListener::Record(const PointerEvent& event) {
  if (_deltas.size() == MaxDeltas) _deltas.pop_front();
  _deltas.push_back({event.delta, Time::Now()});
}

// Sectors wider than a right angle overlap, and then both directions are reported.
void GestureListener::Swipe(Vector2 movement) const {
  const float angle = std::atan2(movement.y, movement.x) * 180 / std::numbers::pi_v<float>;
  if (std::abs(angle - 90) <= AngleVertical / 2) {
    Notify(up);
  } else if (std::abs(angle + 90) <= AngleVertical / 2) {
    Notify(down);
  }
  if (std::abs(angle) <= AngleHorizontal / 2) {
    Notify(right);
  } else if (std::abs(angle) >= 180 - AngleHorizontal / 2) {
    Notify(left);
  }
}

void GestureListener::OnDispose() {
  Behaviour::OnDispose();
  _listenerMap.clear();
}

}  // namespace DODuzuvozav
