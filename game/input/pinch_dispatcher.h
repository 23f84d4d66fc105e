// Tells a script of one-finger drags and two-finger pinches over the graphic beside it, and of the
// mouse wheel. An error from one of the functions is reported as uncaught.
#pragma once

#include <array>
#include <vector>

#include "engine/input/fingers.h"
#include "engine/script/lua_ref.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/graphics/graphic.h"
#include "game/game.h"

namespace Game {

class PinchDispatcher final : public Behaviour {
 public:
  // They get the finger's screen delta, the pinch ratio and the wheel's delta.
  void RegLuaOnMove(LuaFunctionRef luaOnMove) { _luaOnMove = std::move(luaOnMove); }
  void RegLuaOnPinch(LuaFunctionRef luaOnPinch) { _luaOnPinch = std::move(luaOnPinch); }
  void RegLuaOnWheel(LuaFunctionRef luaOnWheel) { _luaOnWheel = std::move(luaOnWheel); }

 private:
  void OnWake() override;
  void OnDestroy() override;
  void OnBuried() override { _luaOnMove = _luaOnPinch = _luaOnWheel = {}; }

  void OnFingerUpdate(const Finger& finger);
  void OnGesture();
  bool IsDragFinger(const Finger& finger) const;
  // Whether this object is the frontmost under the point.
  bool IsHitAt(Vector2 screenPoint);

  Ref<MouseWheel> _wheelSource;
  LuaFunctionRef _luaOnMove;
  LuaFunctionRef _luaOnPinch;
  LuaFunctionRef _luaOnWheel;
  Ref<Finger> _downFinger;
  std::vector<RaycastHit> _raycastResults;
  std::array<ListenerId, 5> _listeners{};
};

}  // namespace Game
