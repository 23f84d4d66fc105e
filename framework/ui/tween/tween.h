// What scripts hold of the engine's motions. Each setter and control gives the handle back.
#pragma once

#include "engine/script/lua_ref.h"
#include "engine/tween/motion_sequence.h"
#include "engine/tween/value_motion.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav {

class Tween : public Object {
 public:
  explicit Tween(Motion& tween) : _tween(&tween) {}

  Motion& GetTween() const { return *_tween; }

  float TimeScale() const { return _tween->timeScale; }
  void SetTimeScale(float scale) { _tween->timeScale = scale; }

  bool IsComplete() const { return _tween->IsComplete(); }
  bool IsPlaying() const { return _tween->IsPlaying(); }
  double Duration(bool includeLoops) const { return _tween->Duration(includeLoops); }
  int CompletedLoops() const { return _tween->CompletedLoops(); }

  // Replaces the event's handler.
  template <MotionEvent Event>
  Tween& On(LuaFunctionRef function) {
    _tween->SetHandler(Event, Hold(std::move(function)));
    return *this;
  }
  // Runs after the present completion handler.
  Tween& AddOnComplete(LuaFunctionRef function);

  Tween& SetDelay(float seconds);
  Tween& SetLoops(int count, std::optional<LoopType> type = {});
  Tween& SetEase(Ease ease);
  Tween& SetCurve(AnimationCurve& curve);
  Tween& SetAutoKill(std::optional<bool> autoKill = {});

  Tween& Play();
  Tween& Pause();
  Tween& Rewind();
  Tween& Restart();
  Tween& Complete(std::optional<bool> withCallbacks = {});
  Tween& Kill(std::optional<bool> complete = {});

 protected:
  // Calls the function directly, if there is one.
  static Motion::Callback Hold(LuaFunctionRef function);

 private:
  const Ref<Motion> _tween;
};

class Tweener final : public Tween {
 public:
  explicit Tweener(ValueMotion& tween) : Tween(tween) {}

  ValueMotion& GetTweener() const { return static_cast<ValueMotion&>(GetTween()); }

  Tweener& From();
};

class Sequence final : public Tween {
 public:
  Sequence() : Tween(*MotionSequence::New()) {}
  explicit Sequence(MotionSequence& sequence) : Tween(sequence) {}

  MotionSequence& GetSequence() const { return static_cast<MotionSequence&>(GetTween()); }

  Sequence& Append(Tween& tween);
  Sequence& AppendCallback(LuaFunctionRef function);
  Sequence& AppendInterval(float seconds);
  Sequence& Insert(float time, Tween& tween);
  Sequence& InsertCallback(float time, LuaFunctionRef function);
};

}  // namespace DODuzuvozav
