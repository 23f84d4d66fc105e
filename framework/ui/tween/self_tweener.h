// The base of the components that move their own object with one linear tween from 0 to 1, so that
// the shape of the motion is in their data.
#pragma once

#include "engine/scene/behaviour.h"
#include "framework/ui/tween/tween.h"

namespace DODuzuvozav {

class SelfTweener : public Behaviour {
 public:
  virtual void SetNormalizedTime(float time) = 0;

  // Without a UI rect, the anchored position is zero and cannot be set.
  Vector3 GetValue() const;
  void SetValue(Vector3 value);

  void Kill(bool complete);
  // It is called once, at the end of the next motion to complete.
  void OnComplete(LuaFunctionRef function) { _onComplete = std::move(function); }

 protected:
  enum class Moved { AnchoredPosition, LocalPosition, Position, Rotation };

  SelfTweener() = default;

  virtual Moved WhatMoves() const = 0;
  virtual void OnMotionEnd();

  // Leaves a running motion alone.
  Ref<Tweener> StartMotion(float duration, float delay);

  void OnDispose() override;

 private:
  LuaFunctionRef _onComplete;
  Ref<Motion> _tween;
  // Since the start of the latest motion.
  bool _faultReported = false;
};

}  // namespace DODuzuvozav
