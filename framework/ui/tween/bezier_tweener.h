// Moves its object along a Bezier curve of three to six control points.
#pragma once

#include <vector>

#include "framework/ui/tween/self_tweener.h"

namespace DODuzuvozav {

class BezierTweener final : public SelfTweener {
 public:
  // Any other number counts as the first.
  enum class TweenType { AnchoredPos = 1, LocalPostion, Postion };

  // Kills the running motion. With unusable points it only logs an error, and gives none.
  Ref<Tweener> To(float duration, float delay);

  void SetNormalizedTime(float time) override;

  TweenType tweenType = TweenType::AnchoredPos;
  std::optional<std::vector<Vector3>> points;

 private:
  Moved WhatMoves() const override;
};

}  // namespace DODuzuvozav
