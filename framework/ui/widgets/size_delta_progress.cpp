/*
 * Turns a fill into a length of the target rect along one axis and reads it back from the rect, so
 * a change asked for in mid-motion is measured from what is on screen. A new SetValue first kills
 * the running motion, and that motion's callback goes with it.
 */
#include "framework/ui/widgets/size_delta_progress.h"

#include <cmath>

#include "engine/tween/value_motion.h"

namespace DODuzuvozav {
namespace {

void CallOnce(const LuaFunctionRef& callback) {
  if (callback) callback.Call();
  callback.Release();
}

}  // namespace

float SizeDeltaProgress::SetValue(float value, bool playAnim, LuaFunctionRef callback) {
  if (!_target) return 0;
  if (_tween) _tween->Kill();
  _destValue = Clamp01(value);
  Vector2 size = _target->SizeDelta();
  // With sizes 20 and 120 a fill of 0.5 gives 70, while a fill of 0 gives 0 and not 20.
  size[static_cast<int>(_axis)] = _destValue > 0 ? Lerp(_minSize, _maxSize, _destValue) : 0;

  const float change = std::abs(GetValue() - _destValue);
  if (playAnim && change * (_maxSize - _minSize) >= _minAnimSize) {
    // With the default durations a change of 0.5 takes 0.55 seconds.
    const float duration = Lerp(_minDuration, _maxDuration, change);
    _tween = ValueMotion::Of<&UIRect::SizeDelta, &UIRect::SetSizeDelta>(*_target, size, duration);
    _tween->SetHandler(MotionEvent::Complete, [callback] { CallOnce(callback); });
    return duration;
  }
  _target->SetSizeDelta(size);
  CallOnce(callback);
  return 0;
}

float SizeDeltaProgress::GetValue() const {
  if (!_target) return 0;
  if (_maxSize == _minSize) return Clamp01(_destValue);
  return Clamp01((_target->SizeDelta()[static_cast<int>(_axis)] - _minSize) /
                 (_maxSize - _minSize));
}

void SizeDeltaProgress::SetMaxSize(float size) {
  if (!std::isfinite(size)) Raise(ErrorKind::Argument, "the size must be finite, not {}", size);
  _maxSize = size;
}

}  // namespace DODuzuvozav
