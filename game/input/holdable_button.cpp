#include "game/input/holdable_button.h"

#include "framework/kernel/utils/kq_time_utils.h"

namespace Game {
namespace {

// `function` is read after the listeners, which may have destroyed the button and so released it.
void Announce(const Ref<UIEvent<>>& event, const LuaFunctionRef& function) {
  if (event) event->Invoke();
  if (function) function.Call();
}

}  // namespace

void HoldableButton::OnPointerDown(PointerEvent& eventData) {
  Button::OnPointerDown(eventData);
  if (eventData.button != PointerButton::Left) return;
  _hasMovedOut = false;
  _isHoldEvent = false;
  _isPressing = true;
  _pointerDownTimeStamp = KQTimeUtils::CurrentUnixMs();
}

void HoldableButton::OnPointerUp(PointerEvent& eventData) {
  Button::OnPointerUp(eventData);
  if (eventData.button == PointerButton::Left) _isPressing = false;
}

void HoldableButton::OnWake() {
  Button::OnWake();
  onClick->Add([this] { Click(); });
}

void HoldableButton::OnFrame() {
  if (!_isPressing || _hasMovedOut) return;
  _hasMovedOut = !IsPressed();
  if (_hasMovedOut || _isHoldEvent) return;
  const std::int64_t held = KQTimeUtils::CurrentUnixMs() - _pointerDownTimeStamp;
  _isHoldEvent = held >= KQTimeUtils::MsOfSeconds(holdSeconds);
  if (_isHoldEvent) Announce(onHold, _luaOnHold);
}

void HoldableButton::Click() {
  if (!_isHoldEvent) Announce(onNormalClick, _luaOnNormalClick);
}

void HoldableButton::OnDispose() {
  Button::OnDispose();
  _luaOnNormalClick = {};
  _luaOnHold = {};
}

// A script may have shared these events with another button, so they are let go and not cleared.
void HoldableButton::OnBuried() {
  onNormalClick = nullptr;
  onHold = nullptr;
}

}  // namespace Game
