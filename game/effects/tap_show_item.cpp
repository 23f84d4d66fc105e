/*
 * Shows the object by growing it from zero to its captured scale, and hides it by shrinking it
 * back and then switching it off. The scale also serves as state, since IsShowing and the press
 * test both read it. Hiding can start from a press, the timer or a direct call.
 */
#include "game/effects/tap_show_item.h"

#include "engine/input/input.h"
#include "engine/tween/value_motion.h"
#include "framework/script_host/lua_function_helper.h"

namespace Game {

void TapShowItem::Show(LuaFunctionRef onTapEmpty, LuaFunctionRef onShowDone) {
  if (IsShowing()) return;
  Capture();
  _isHiding = false;
  _onTapEmpty = std::move(onTapEmpty);
  _onShowDone = std::move(onShowDone);
  GetSceneObject().SetActive(true);
  if (!IsAlive()) return;
  GetTransform().SetLocalScale(Vector3(0));
  ScaleTo(*_orignScale, _showScaleTweenGap, Ease::OutBack, &TapShowItem::FinishShowing);
  StopRoutine(_autoHideRoutine);
  if (_autoHideTime > 0) _autoHideRoutine = StartRoutine(AutoHide());
}

void TapShowItem::Hide() {
  StopRoutine(_autoHideRoutine);
  // Only the first Hide starts the motion; a repeated one, or one before the scale was captured,
  // just stops the timer.
  if (!_orignScale || std::exchange(_isHiding, true)) return;
  ScaleTo(Vector3(0), _hideScaleTweenGap, Ease::InBack, &TapShowItem::FinishHiding);
}

void TapShowItem::HideImmediately() {
  Capture();
  StopRoutine(_autoHideRoutine);
  GetSceneObject().SetActive(false);
}

bool TapShowItem::IsShowing() const {
  return _orignScale && GetSceneObject().IsActiveSelf() &&
         GetTransform().LocalScale() != Vector3(0);
}

void TapShowItem::OnFrame() {
  // A press counts only at exactly the full scale, so one during either motion is ignored.
  if (!Input::IsPointerHeld() || GetTransform().LocalScale() != _orignScale) return;
  _onTapEmpty ? LuaFunctionHelper::Call(_onTapEmpty) : Hide();
}

void TapShowItem::Capture() {
  // Captured once, since later calls may find the object scaled down.
  if (!_orignScale) _orignScale = GetTransform().LocalScale();
}

void TapShowItem::ScaleTo(Vector3 scale, float seconds, Ease ease, void (TapShowItem::*then)()) {
  Transform& transform = GetTransform();
  // A Hide in mid-growth ends that motion here, and its onShowDone is then not called.
  Motions::KillOf(transform);
  const auto motion =
      ValueMotion::Of<&Transform::LocalScale, &Transform::SetLocalScale>(transform, scale, seconds);
  motion->SetEase(ease);
  motion->SetHandler(MotionEvent::Complete, [self = Ref(this), then] {
    if (self) (*self.*then)();
  });
}

void TapShowItem::FinishShowing() { LuaFunctionHelper::Call(_onShowDone); }

void TapShowItem::FinishHiding() {
  _isHiding = false;
  GetSceneObject().SetActive(false);
}

Routine TapShowItem::AutoHide() {
  co_await WaitSeconds(_autoHideTime);
  Hide();
}

}  // namespace Game
