#include "framework/ui/tween/tween.h"

#include <vector>

namespace DODuzuvozav {
namespace {

// One list for a whole chain of handlers, however long it grows.
struct Holder {
  void operator()() const {
    if (first) first();
    for (const LuaFunctionRef& function : functions) {
      if (function) function.Call();
    }
  }

  Motion::Callback first;
  std::vector<LuaFunctionRef> functions;
};

}  // namespace

Motion::Callback Tween::Hold(LuaFunctionRef function) {
  return Holder{nullptr, {std::move(function)}};
}

Tween& Tween::AddOnComplete(LuaFunctionRef function) {
  Motion::Callback handler = _tween->Handler(MotionEvent::Complete);
  if (!handler.target<Holder>()) handler = Holder{handler};
  handler.target<Holder>()->functions.push_back(std::move(function));
  _tween->SetHandler(MotionEvent::Complete, std::move(handler));
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  _tween->SetDelay(seconds);
  return *this;
}

Tween& Tween::SetLoops(int count, std::optional<LoopType> type) {
  _tween->SetLoops(count, type.value_or(LoopType::Restart));
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  _tween->SetEase(ease);
  return *this;
}

Tween& Tween::SetCurve(AnimationCurve& curve) {
  _tween->SetCurve(&curve);
  return *this;
}

Tween& Tween::SetAutoKill(std::optional<bool> autoKill) {
  _tween->SetAutoKill(autoKill.value_or(true));
  return *this;
}

Tween& Tween::Play() {
  _tween->Play();
  return *this;
}

Tween& Tween::Pause() {
  _tween->Pause();
  return *this;
}

Tween& Tween::Rewind() {
  _tween->Rewind();
  return *this;
}

Tween& Tween::Restart() {
  _tween->Restart();
  return *this;
}

Tween& Tween::Complete(std::optional<bool> withCallbacks) {
  _tween->Complete(withCallbacks.value_or(false));
  return *this;
}

Tween& Tween::Kill(std::optional<bool> complete) {
  _tween->Kill(complete.value_or(false));
  return *this;
}

Tweener& Tweener::From() {
  GetTweener().From();
  return *this;
}

Sequence& Sequence::Append(Tween& tween) {
  GetSequence().Append(tween.GetTween());
  return *this;
}

Sequence& Sequence::AppendCallback(LuaFunctionRef function) {
  GetSequence().AppendCallback(Hold(std::move(function)));
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  GetSequence().AppendInterval(seconds);
  return *this;
}

Sequence& Sequence::Insert(float time, Tween& tween) {
  GetSequence().Insert(time, tween.GetTween());
  return *this;
}

Sequence& Sequence::InsertCallback(float time, LuaFunctionRef function) {
  GetSequence().InsertCallback(time, Hold(std::move(function)));
  return *this;
}

}  // namespace DODuzuvozav
