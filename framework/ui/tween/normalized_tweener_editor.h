// Aids for tuning a motion: a two-axis tweener that plays when a flag is set, and a controller of
// all those below it.
#pragma once

#include <vector>

#include "framework/ui/tween/self_tweener.h"

namespace DODuzuvozav {

class NormalizedTweenerEditor final : public SelfTweener {
 public:
  enum class TweenType { AnchoredPos, LocalPostion, Postion };

  void Tween(float seconds, float wait) { StartMotion(seconds, wait); }
  void SetNormalizedTime(float time) override;

  TweenType tweenType = TweenType::AnchoredPos;
  Ref<AnimationCurve> curveX;
  Ref<AnimationCurve> curveY;
  Vector2 startValue{};
  Vector2 endValue{};
  float duration = 0.5f;
  float delay = 0;
  // Each is acted on, and cleared, in the next frame step.
  bool play = false;
  bool reset = false;

 private:
  Moved WhatMoves() const override { return static_cast<Moved>(tweenType); }
  void OnFrame() override;
};

class NormalizedTweenerController final : public Behaviour {
 public:
  bool play = false;
  bool reset = false;
  // The game's time scale is held at this.
  float timeScale = 1;
  // The normalized time that the editors show when it changes.
  float time = 0;

 private:
  void OnWake() override;
  void OnFrame() override;
  void OnDestroy() override { _editors.clear(); }

  float _currentTime = 0;
  std::vector<Ref<NormalizedTweenerEditor>> _editors;
};

}  // namespace DODuzuvozav
