// One tween: something that goes from a start to an end over game time. Main thread only.
//
// It plays from the moment it is made, and is killed at its completion or with its subject. Once
// killed it still answers questions, and ignores everything else. An error from a callback is
// reported, and a callback may do anything to any motion.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/animation/animation_curve.h"
#include "engine/tween/ease.h"

namespace Engine {

enum class LoopType : unsigned { Restart, Yoyo, Incremental };

enum class MotionEvent {
  Start,  // once in its life, when the delay is over
  Play,   // then, and whenever it plays again after standing still
  Update,
  StepComplete,  // at the end of each loop
  Complete,
  Pause,
  Rewind,
  Kill,
};

class Motion : public Object {
 public:
  using Callback = std::function<void()>;

  static constexpr int Endless = -1;

  // ---- Settings. A time that is negative or NaN counts as 0. ----

  // These two are fixed once it is in a sequence. Any negative count is endless, and 0 is 1.
  void SetDelay(double seconds);
  void SetLoops(int count, LoopType type = LoopType::Restart);

  void SetEase(Ease ease);
  // The curve's span from time 0 to its last key is stretched over a loop.
  void SetCurve(Ref<AnimationCurve> curve) { _curve = std::move(curve); }
  void SetAutoKill(bool autoKill) { _autoKill = autoKill; }

  void SetHandler(MotionEvent event, Callback handler);
  Callback Handler(MotionEvent event) const;

  // It stands still unless this is positive.
  float timeScale = 1;

  // ---- Controls. Inside a sequence, a motion obeys only `Kill`. ----

  void Play();
  void Pause();
  // Back to before the delay, where it waits.
  void Rewind();
  void Restart();
  // Does nothing to an endless motion.
  void Complete(bool withCallbacks);
  // Completing runs the callbacks.
  void Kill(bool complete = false);

  bool IsPlaying() const { return _playing; }
  bool IsComplete() const { return _complete; }
  bool IsKilled() const { return _killed; }
  int CompletedLoops() const;
  // Without the delay; infinite for all the loops of an endless motion.
  double Duration(bool includeLoops) const;

 protected:
  // Times closer than this are the same, so that ten steps of 0.1 s make a second.
  static constexpr double Tolerance = 1e-6;
  static constexpr double BeforeStart = -1;

  // One move of an outermost motion, with all inside it.
  struct Pass {
    // A callback has sent that motion elsewhere, or killed it.
    bool IsOvertaken() const { return root._revision != revision; }
    Pass OnlyIf(bool condition) const { return {root, revision, withCallbacks && condition}; }

    const Motion& root;
    unsigned revision;
    bool withCallbacks;
  };

  explicit Motion(double duration) : _duration(ValidSeconds(duration)) {}

  static double ValidSeconds(double seconds);

  // Reads the start values, once.
  virtual void Capture() {}
  // `progress` is eased: 0 at the start and 1 at the end of the first loop.
  virtual void Show(double progress, const Pass& pass) = 0;
  // Comes before the first `Show` of another loop.
  virtual void TurnTo(std::int64_t /*loop*/, const Pass& /*pass*/) {}
  // The next time in a loop at which something happens; its end at the latest.
  virtual double NextEventAfter(double /*time*/) const { return _duration; }
  virtual void OnKilled() {}
  // Drops whatever may refer back to it. No callback is running then.
  virtual void Release();

  // False when it had done so before.
  bool CaptureOnce();
  bool HasLostSubject() const { return _subject.Identity() && !_subject; }

 private:
  friend class Motions;
  friend class MotionSequence;

  // Shared, so that a handler can replace itself while it runs.
  using Handlers = std::array<std::shared_ptr<const Callback>, int(MotionEvent::Kill) + 1>;

  bool TakesControls() const { return !_killed && !_nested; }
  bool IsWayBack(std::int64_t loop) const { return _loopType == LoopType::Yoyo && loop % 2 != 0; }
  double ProgressAt(double position) const;
  double NextStop(double position) const;

  static void AdvanceAll(const std::vector<Ref<Motion>>& motions, double seconds);
  void Advance(double seconds);
  void Travel(double position, bool withCallbacks);
  void MoveTo(double position, const Pass& pass);
  void GoBack();
  void Finish(bool withCallbacks);
  // Both give false when the pass cannot go on with this motion.
  bool Draw(double position, const Pass& pass);
  bool Tell(MotionEvent event, const Pass& pass);
  void Tell(MotionEvent event);

  Handle _subject;
  Ref<AnimationCurve> _curve;
  std::unique_ptr<Handlers> _handlers;
  double _duration;
  // Along all its loops, from the end of the delay.
  double _position = BeforeStart;
  // Up to this position nothing happens but a change of value.
  double _calmUntil = BeforeStart;
  // The loop on show, which at the very end of one is still that one.
  std::int64_t _loop = 0;
  unsigned _revision = 0;
  Ease _ease = DefaultEase;
  LoopType _loopType = LoopType::Restart;
  bool _playing = true;
  bool _nested = false;
  bool _killed = false;
  bool _autoKill = true;
  bool _captured = false;
  bool _started = false;
  bool _complete = false;
  bool _finishing = false;
  int _loops = 1;
  std::int64_t _completedLoops = 0;
  double _delay = 0;
  double _waited = 0;
  // Its place in the index of targets; 0 when its subject is no target.
  std::uint64_t _serial = 0;
};

}  // namespace Engine
