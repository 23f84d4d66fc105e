// A pop-up tip that scales in and out, and closes on a press anywhere.
#pragma once

#include <optional>

#include "engine/scene/behaviour.h"
#include "engine/script/lua_ref.h"
#include "engine/tween/ease.h"
#include "game/game.h"

namespace Game {

class TapShowItem final : public Behaviour {
 public:
  // Does nothing while it is showing. `onTapEmpty`, if given, takes the place of hiding, and is
  // called in every frame of a press.
  void Show(LuaFunctionRef onTapEmpty, LuaFunctionRef onShowDone);
  void Hide();
  void HideImmediately();
  // Also while it scales out.
  bool IsShowing() const;

  void SetShowTweenDuration(float seconds) { _showScaleTweenGap = seconds; }
  void SetHideTweenDuration(float seconds) { _hideScaleTweenGap = seconds; }

 private:
  friend void DeclareEffects(Module& module);

  void OnFrame() override;
  void OnBuried() override { _onTapEmpty = _onShowDone = {}; }

  void Capture();
  void ScaleTo(Vector3 scale, float seconds, Ease ease, void (TapShowItem::*then)());
  void FinishShowing();
  void FinishHiding();
  Routine AutoHide();

  float _showScaleTweenGap = 0.4f;
  float _hideScaleTweenGap = 0.4f;
  // Never, unless it is positive.
  float _autoHideTime = 0;
  // The scale at the first use; none before.
  std::optional<Vector3> _orignScale;
  LuaFunctionRef _onTapEmpty;
  LuaFunctionRef _onShowDone;
  RoutineHandle _autoHideRoutine;
  bool _isHiding = false;
};

}  // namespace Game
