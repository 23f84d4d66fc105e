/*
 * Validates the control points before it replaces a running motion, then turns each normalized
 * time into a curve point for the base class to apply.
 */
#include "framework/ui/tween/bezier_tweener.h"

#include "framework/kernel/logging/kq_logger.h"
#include "framework/ui/tween/bezier.h"

namespace DODuzuvozav {
namespace {

constinit ClassLogger s_logger("BezierTweener");

}  // namespace

Ref<Tweener> BezierTweener::To(float duration, float delay) {
  if (!points || points->size() < Bezier::MinPoints || points->size() > Bezier::MaxPoints) {
    s_logger->Error(
        "[BezierTweener] Points can't be null, and it's length must be in the range [3, 6]");
    return nullptr;
  }
  Kill(false);
  return StartMotion(duration, delay);
}

void BezierTweener::SetNormalizedTime(float time) {
  // The points are read at each call, so replacing them during a motion changes the curve, and
  // clearing them gives the origin.
  SetValue(points ? Bezier::GetPoint(*points, time) : Vector3(0));
}

SelfTweener::Moved BezierTweener::WhatMoves() const {
  if (tweenType == TweenType::Postion) return Moved::Position;
  return tweenType == TweenType::LocalPostion ? Moved::LocalPosition : Moved::AnchoredPosition;
}

}  // namespace DODuzuvozav
