/*
 * Keeps a curve's keys sorted by time and computes values between them. `Evaluate` relies on that
 * order for its binary search, so keys enter through `AddKey`.
 */
#include "engine/animation/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void AnimationCurve::SetKeys(std::vector<CurveKey> keys) {
  _keys.clear();
  for (const CurveKey& key : keys) AddKey(key);
}

void AnimationCurve::AddKey(CurveKey key) {
  if (!std::isfinite(key.time) || !std::isfinite(key.value)) {
    Raise(ErrorKind::Format, "a curve's key needs a finite time and value");
  }
  // A key goes behind those of equal time. Two keys at one time thus make a jump, and at that
  // moment the later one's value holds.
  _keys.insert(std::ranges::upper_bound(_keys, key.time, {}, &CurveKey::time), key);
}

float AnimationCurve::Evaluate(float time) const {
  if (_keys.empty()) return 0;
  // `next` is the first key strictly after `time`, so `span` below is positive.
  const auto next = std::ranges::upper_bound(_keys, time, {}, &CurveKey::time);
  if (next == _keys.begin()) return next->value;
  const CurveKey& from = next[-1];
  if (next == _keys.end()) return from.value;

  // The cubic that has both values and both slopes.
  const float span = next->time - from.time;
  const float rise = next->value - from.value;
  // A slope times the span is the change it would make over the whole stretch. With both slopes
  // missing these equal `rise`, and the cubic becomes a straight line.
  const float leaving = from.outSlope ? *from.outSlope * span : rise;
  const float arriving = next->inSlope ? *next->inSlope * span : rise;
  // An infinite slope holds the earlier value until the next key.
  if (!std::isfinite(leaving + arriving)) return from.value;
  const float t = (time - from.time) / span;
  // From 0 to 1 with both slopes 0, `t` = 0.25 gives 0.25 + 0.1875 × (−0.75 + 0.25) = 0.15625.
  return from.value + t * rise + t * (1 - t) * ((1 - t) * (leaving - rise) + t * (rise - arriving));
}

}  // namespace Engine
