// Reports the drags on its object to script functions, and turns a quick one into a swipe. The
// drag listeners get the pointer's x and y on the screen. An error from a listener ends that event
// and reaches the event system.
#pragma once

#include <deque>
#include <map>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/script/lua_ref.h"
#include "engine/ui/events/pointer_event.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav {

enum class GestureType { begin_drag, drag, end_drag, left, right, up, down };

class GestureListener final : public Behaviour,
                              public IBeginDragHandler,
                              public IDragHandler,
                              public IEndDragHandler {
  using enum GestureType;

 public:
  // A function that is already listening is not added again.
  void AddBeginDragListener(const LuaFunctionRef& f) { Add(begin_drag, f); }
  void AddDragListener(const LuaFunctionRef& f) { Add(drag, f); }
  void AddEndDragListener(const LuaFunctionRef& f) { Add(end_drag, f); }
  void AddLeftListener(const LuaFunctionRef& f) { Add(left, f); }
  void AddRightListener(const LuaFunctionRef& f) { Add(right, f); }
  void AddUpListener(const LuaFunctionRef& f) { Add(up, f); }
  void AddDownListener(const LuaFunctionRef& f) { Add(down, f); }

  void RemoveBeginDragListener(const LuaFunctionRef& f) { Remove(begin_drag, f); }
  void RemoveDragListener(const LuaFunctionRef& f) { Remove(drag, f); }
  void RemoveEndDragListener(const LuaFunctionRef& f) { Remove(end_drag, f); }
  void RemoveLeftListener(const LuaFunctionRef& f) { Remove(left, f); }
  void RemoveRightListener(const LuaFunctionRef& f) { Remove(right, f); }
  void RemoveUpListener(const LuaFunctionRef& f) { Remove(up, f); }
  void RemoveDownListener(const LuaFunctionRef& f) { Remove(down, f); }

  void OnBeginDrag(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;
  void OnEndDrag(PointerEvent& event) override;

  // The widths of the sectors, in degrees.
  float AngleHorizontal = 60;
  float AngleVertical = 60;
  // The seconds within which the last steps of a swipe lie.
  float TimeLimit = 0.5f;

 private:
  struct DragDelta {
    Vector2 movement;
    double time;
  };

  static constexpr std::size_t MaxDeltas = 5;

  void Add(GestureType gesture, const LuaFunctionRef& function);
  void Remove(GestureType gesture, const LuaFunctionRef& function);
  void Notify(GestureType gesture, auto... arguments) const;
  void Record(const PointerEvent& event);
  void Swipe(Vector2 movement) const;

  void OnDispose() override;

  int _pointerID = 0;
  std::deque<DragDelta> _deltas;
  std::map<GestureType, std::vector<LuaFunctionRef>> _listenerMap;
};

}  // namespace DODuzuvozav
