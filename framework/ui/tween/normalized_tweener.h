// Moves its object between two values, each axis shaped by a curve that may overshoot.
#pragma once

#include "framework/ui/tween/self_tweener.h"

namespace Engine {
class Module;
}

namespace DODuzuvozav {

class NormalizedTweener final : public SelfTweener {
 public:
  enum class TweenType { AnchoredPos, LocalPostion, Postion, Rotation };

  // Both kill the running motion. `By` goes from `start` back to the present value.
  Ref<Tweener> To(Vector3 end, float duration, float delay);
  Ref<Tweener> By(Vector3 start, float duration, float delay);

  // It runs before the script's callback, at the end of every motion.
  void OnCompleteCS(std::function<void()> action) { _onEndCS = std::move(action); }

  // Raises an error for a missing curve.
  void SetNormalizedTime(float time) override;

 private:
  friend void DeclareTweeners(Module& module);

  Ref<Tweener> Between(Vector3 start, Vector3 end, float duration, float delay);

  Moved WhatMoves() const override { return static_cast<Moved>(_tweenType); }
  void OnMotionEnd() override;
  void OnBuried() override { _onEndCS = nullptr; }

  TweenType _tweenType = TweenType::AnchoredPos;
  Ref<AnimationCurve> _curveX;
  Ref<AnimationCurve> _curveY;
  Ref<AnimationCurve> _curveZ;
  Vector3 _startValue{};
  Vector3 _endValue{};
  std::function<void()> _onEndCS;
};

}  // namespace DODuzuvozav
