#include "framework/ui/tween/normalized_tweener.h"

namespace DODuzuvozav {

Ref<Tweener> NormalizedTweener::To(Vector3 end, float duration, float delay) {
  return Between(GetValue(), end, duration, delay);
}

Ref<Tweener> NormalizedTweener::By(Vector3 start, float duration, float delay) {
  return Between(start, GetValue(), duration, delay);
}

void NormalizedTweener::SetNormalizedTime(float time) {
  const Vector3 shares(_curveX->Evaluate(time), _curveY->Evaluate(time), _curveZ->Evaluate(time));
  SetValue(glm::mix(_startValue, _endValue, shares));
}

Ref<Tweener> NormalizedTweener::Between(Vector3 start, Vector3 end, float duration, float delay) {
  Kill(false);
  _startValue = start;
  _endValue = end;
  return StartMotion(duration, delay);
}

void NormalizedTweener::OnMotionEnd() {
  // A copy, since the action may replace itself.
  if (const auto action = _onEndCS) action();
  SelfTweener::OnMotionEnd();
}

}  // namespace DODuzuvozav
