// A button that tells a normal click from a press held for `holdSeconds`. The hold fires once while
// the press is still down, and the click that ends a held press is swallowed.
#pragma once

#include <cstdint>

#include "engine/script/lua_ref.h"
#include "engine/ui/controls/button.h"
#include "game/game.h"

namespace Game {

class HoldableButton final : public Button {
 public:
  void RegLuaOnNormalClickEvent(LuaFunctionRef func) { _luaOnNormalClick = std::move(func); }
  void RegLuaOnHoldEvent(LuaFunctionRef func) { _luaOnHold = std::move(func); }

  int GetButtonState() const { return static_cast<int>(CurrentSelectionState()); }

  void OnPointerDown(PointerEvent& eventData) override;
  void OnPointerUp(PointerEvent& eventData) override;

  // Of wall-clock time.
  int holdSeconds = 1;
  Ref<UIEvent<>> onNormalClick = Make<UIEvent<>>();
  Ref<UIEvent<>> onHold = Make<UIEvent<>>();

 private:
  void OnWake() override;
  void OnFrame() override;
  void OnDispose() override;
  void OnBuried() override;

  void Click();

  bool _isPressing = false;
  bool _isHoldEvent = false;
  bool _hasMovedOut = false;
  std::int64_t _pointerDownTimeStamp = 0;
  LuaFunctionRef _luaOnNormalClick;
  LuaFunctionRef _luaOnHold;
};

}  // namespace Game
