#include "framework/ui/tween/self_tweener.h"

#include "engine/ui/canvas/ui_rect.h"
#include "framework/script_host/lua_function_helper.h"

namespace DODuzuvozav {

Vector3 SelfTweener::GetValue() const {
  Transform& transform = GetTransform();
  const Moved moved = WhatMoves();
  if (moved == Moved::Rotation) return transform.LocalEulerAngles();
  if (moved == Moved::Position) return transform.Position();
  if (moved == Moved::LocalPosition) return transform.LocalPosition();
  const UIRect* rect = UIRect::From(&transform);
  return {rect ? rect->AnchoredPosition() : Vector2(0), 0};
}

void SelfTweener::SetValue(Vector3 value) {
  Transform& transform = GetTransform();
  const Moved moved = WhatMoves();
  if (moved == Moved::Rotation) return transform.SetLocalEulerAngles(value);
  if (moved == Moved::Position) return transform.SetPosition(value);
  if (moved == Moved::LocalPosition) return transform.SetLocalPosition(value);
  if (UIRect* rect = UIRect::From(&transform)) rect->SetAnchoredPosition(value);
}

void SelfTweener::Kill(bool complete) {
  if (const Ref<Motion> running = std::exchange(_tween, nullptr)) running->Kill(complete);
}

void SelfTweener::OnMotionEnd() {
  const LuaFunctionRef onComplete = std::exchange(_onComplete, {});
  LuaFunctionHelper::Call(onComplete);
  LuaFunctionHelper::Dispose(onComplete);
}

Ref<Tweener> SelfTweener::StartMotion(float duration, float delay) {
  _faultReported = false;
  const auto motion = ValueMotion::Progress(
      [this](float time) {
        // A fault of the data, such as a missing curve, fails every frame alike: the motion still
        // runs to its end, and the fault is told once.
        try {
          SetNormalizedTime(time);
        } catch (const std::exception&) {
          if (!std::exchange(_faultReported, true)) throw;
        }
      },
      duration);
  Motions::TieTo(*motion, *this);
  motion->SetEase(Ease::Linear);
  motion->SetDelay(delay);
  motion->SetHandler(MotionEvent::Complete, [this] {
    _tween = nullptr;
    OnMotionEnd();
  });
  _tween = motion;
  return Make<Tweener>(*motion);
}

// Not `OnDestroy`, since it also moves an object that has never woken.
void SelfTweener::OnDispose() {
  LuaFunctionHelper::Dispose(std::exchange(_onComplete, {}));
  Behaviour::OnDispose();
}

}  // namespace DODuzuvozav
