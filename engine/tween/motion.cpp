/*
 * Moves a tween along a line of positions that covers all its loops, and tells its handlers what
 * happens on the way. Advance takes a short path while only the value changes; otherwise Travel
 * goes from stop to stop, and MoveTo draws each position before it tells of updates, loops and
 * completion. A callback may move or kill the same motion, so each longer move raises _revision,
 * and an older Pass that finds itself overtaken must stop at once. Parts of a sequence are moved
 * by that sequence through MoveTo.
 */
#include "engine/tween/motion.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "engine/core/scope_exit.h"
#include "engine/tween/motions.h"

namespace Engine {
namespace {

// Bounds that keep the count of loops within 64 bits, whatever a script passes.
constexpr double LeastSeconds = 1e-5;
constexpr double MostSeconds = 1e9;
// An endless motion reaches at most 1e13 / 1e-5 = 1e18 loops, below the 9.2e18 of a signed 64-bit
// count.
constexpr double LastPosition = 1e13;

// After this many events in one move, the rest of the way is a single jump.
constexpr int MaxStops = 1000;

}  // namespace

double Motion::ValidSeconds(double seconds) {
  // NaN fails the comparison and gives 0, as does anything shorter than LeastSeconds; infinity
  // gives MostSeconds.
  return seconds >= LeastSeconds ? std::min(seconds, MostSeconds) : 0;
}

void Motion::SetDelay(double seconds) {
  if (TakesControls()) _delay = ValidSeconds(seconds);
}

void Motion::SetLoops(int count, LoopType type) {
  if (!TakesControls()) return;
  _loops = count < 0 ? Endless : std::max(count, 1);
  _loopType = type;
  // The calm stretch was worked out for the old loops, so the next Advance has to go through
  // Travel.
  _calmUntil = BeforeStart;
}

void Motion::SetEase(Ease ease) {
  _ease = ease;
  // ProgressAt prefers a curve to the ease, so a curve left here would hide the new ease.
  _curve = nullptr;
}

void Motion::SetHandler(MotionEvent event, Callback handler) {
  if (_killed) return;
  if (!_handlers) _handlers = std::make_unique<Handlers>();
  (*_handlers)[int(event)] = handler ? std::make_shared<Callback>(std::move(handler)) : nullptr;
}

Motion::Callback Motion::Handler(MotionEvent event) const {
  return _handlers && (*_handlers)[int(event)] ? *(*_handlers)[int(event)] : nullptr;
}

void Motion::Play() {
  if (!TakesControls() || _playing || _complete) return;
  _playing = true;
  // Before the start nothing is told, since MoveTo tells Play right after Start.
  if (_started) Tell(MotionEvent::Play);
}

void Motion::Pause() {
  if (TakesControls() && std::exchange(_playing, false)) Tell(MotionEvent::Pause);
}

void Motion::Rewind() {
  if (!TakesControls()) return;
  Pause();
  GoBack();
}

void Motion::Restart() {
  // Has to come before Play, which refuses a complete motion: going back clears _complete.
  GoBack();
  Play();
}

void Motion::Complete(bool withCallbacks) {
  if (TakesControls()) Finish(withCallbacks);
}

void Motion::Kill(bool complete) {
  if (complete && _finishing && !_complete) {
    // A callback on the way to the end: the kill waits for the completion.
    _autoKill = true;
    return;
  }
  if (complete) Finish(true);
  // Finish may already have killed it through _autoKill, and Kill is told only once.
  if (std::exchange(_killed, true)) return;
  _playing = false;
  // Overtakes whatever pass is under way, so that it draws and tells nothing more.
  ++_revision;
  Motions::Forget(*this);
  OnKilled();
  Tell(MotionEvent::Kill);
}

int Motion::CompletedLoops() const {
  return static_cast<int>(std::min<std::int64_t>(_completedLoops, INT_MAX));
}

double Motion::Duration(bool includeLoops) const {
  if (!includeLoops) return _duration;
  return _loops == Endless ? std::numeric_limits<double>::infinity() : _duration * _loops;
}

void Motion::Release() {
  _handlers = nullptr;
  _curve = nullptr;
  _subject = {};
}

bool Motion::CaptureOnce() {
  if (std::exchange(_captured, true)) return false;
  Capture();
  return true;
}

[[gnu::always_inline]] inline double Motion::ProgressAt(double position) const {
  if (position < 0) return 0;
  const double loop = static_cast<double>(_loop);
  // With a duration of 2, position 3.5 in loop 1 gives time 1.5 and fraction 0.75; a yoyo turns
  // that into 0.25, and a linear Incremental shows 1.75. A duration of 0 gives fraction 1 without
  // a division.
  const double time = position - loop * _duration;
  double fraction = time < _duration - Tolerance ? time / _duration : 1;
  if (IsWayBack(_loop)) fraction = 1 - fraction;
  const double eased = _curve ? _curve->Evaluate(static_cast<float>(fraction) * _curve->EndTime())
                              : Eased(_ease, fraction);
  return _loopType == LoopType::Incremental ? loop + eased : eased;
}

// The next position at which a loop ends or something inside it begins, ends or is called.
double Motion::NextStop(double position) const {
  // Needs a duration above 0. The tolerance counts a position at a loop's end as the next loop's
  // start, so from 2 with a duration of 2 the next stop lies beyond 2.
  const double loop = std::floor((position + Tolerance) / _duration);
  const double loopStart = loop * _duration;
  const bool isWayBack = IsWayBack(static_cast<std::int64_t>(loop));
  return loopStart + (isWayBack ? _duration : NextEventAfter(position - loopStart));
}

[[gnu::always_inline]] inline void Motion::Advance(double seconds) {
  if (HasLostSubject()) [[unlikely]] {
    return Kill();
  }
  seconds *= timeScale;
  // Written so that a NaN step is refused too.
  if (!_playing || !(seconds > 0)) return;
  if (_position + seconds < _calmUntil) [[likely]] {
    const Pass pass{*this, _revision, true};
    _position += seconds;
    const double progress = ProgressAt(_position);
    RunReported([&] { Show(progress, pass); });
    if (_handlers && !pass.IsOvertaken()) Tell(MotionEvent::Update);
    return;
  }
  if (_position >= 0) return Travel(_position + seconds, true);
  // What is left of the step after the delay is used: a delay of 0.5 and two steps of 0.3 lead to
  // position 0.1.
  _waited += seconds;
  if (_waited + Tolerance >= _delay) Travel(std::max(_waited - _delay, 0.0), true);
}

void Motion::AdvanceAll(const std::vector<Ref<Motion>>& motions, double seconds) {
  constexpr std::size_t LookAhead = 16;
  // By index, since a callback may add to the list.
  for (std::size_t i = 0, count = motions.size(); i < count; ++i) {
    if (i + LookAhead < count) __builtin_prefetch(motions[i + LookAhead].Identity());
    static_cast<Motion*>(motions[i].Identity())->Advance(seconds);
  }
}

// Stops wherever something happens, so that the size of a step changes neither the order of the
// callbacks nor the values from which later motions start.
void Motion::Travel(double position, bool withCallbacks) {
  // The new revision overtakes any pass from whose callback this was called.
  const Pass pass{*this, ++_revision, withCallbacks};
  position = std::min(position, _loops == Endless ? LastPosition : Duration(true));
  for (int stops = 0; stops < MaxStops && _duration > 0; ++stops) {
    const double stop = NextStop(std::max(_position, 0.0));
    if (stop >= position - Tolerance) break;
    MoveTo(stop, pass);
    // A pause from a callback ends the trip, unless it is on its way to completion, which a paused
    // motion can make as well.
    if (pass.IsOvertaken() || !(_playing || _finishing)) return;
  }
  MoveTo(position, pass);
}

void Motion::MoveTo(double position, const Pass& pass) {
  if (HasLostSubject()) return Kill();
  // If a callback cuts this move short, the next Advance must not take the short path.
  _calmUntil = BeforeStart;
  if (!std::exchange(_started, true)) {
    if (!Tell(MotionEvent::Start, pass) || !Tell(MotionEvent::Play, pass)) return;
  }
  if (!Draw(position, pass) || !Tell(MotionEvent::Update, pass)) return;

  std::int64_t loops = 0;
  if (position >= 0 && _duration > 0) {
    // A loop counts as completed at its very end, whereas Draw still shows it there: at position 2
    // with a duration of 2, this gives 1 and Draw shows loop 0.
    loops = static_cast<std::int64_t>((position + Tolerance) / _duration);
  } else if (position >= 0) {
    // Without a duration, a finite motion does all its loops in one move, and an endless one does
    // one loop a move.
    loops = _loops == Endless ? _completedLoops + 1 : _loops;
  }
  const bool atEnd = _loops != Endless && position + Tolerance >= Duration(true);
  if (atEnd) loops = _loops;
  // Several loops passed in one jump are told as one StepComplete.
  if (loops > std::exchange(_completedLoops, loops) && !Tell(MotionEvent::StepComplete, pass)) {
    return;
  }

  // Goes on only when the end is newly reached; moving away from it clears _complete.
  if (atEnd == std::exchange(_complete, atEnd) || !atEnd) return;
  _playing = false;
  // A part of a sequence is kept alive, since the sequence may play it again.
  if (Tell(MotionEvent::Complete, pass) && _autoKill && !_nested) Kill();
}

bool Motion::Draw(double position, const Pass& pass) {
  if (HasLostSubject()) {
    Kill();
    return false;
  }
  std::int64_t loop = position < 0 ? 0 : std::max(_loops - 1, 0);
  if (_duration > 0) {
    const double last = _loops == Endless ? LastPosition / LeastSeconds : _loops - 1;
    loop = static_cast<std::int64_t>(std::clamp((position - Tolerance) / _duration, 0.0, last));
  }
  RunReported([&] {
    CaptureOnce();
    // TurnTo compares the new loop with _loop, so _loop changes only afterwards.
    if (loop != _loop) TurnTo(loop, pass);
    if (pass.IsOvertaken()) return;
    _loop = loop;
    _position = position;
    const double loopEnd = static_cast<double>(loop + 1) * _duration;
    if (position >= 0 && _duration > 0 && !_nested)
      _calmUntil = std::min(loopEnd, NextStop(position)) - Tolerance;
    Show(ProgressAt(position), pass);
  });
  return !pass.IsOvertaken() && !_killed;
}

void Motion::GoBack() {
  if (!TakesControls()) return;
  // The way back is silent; only Rewind is told, and not if the motion had yet to leave the start.
  const Pass pass{*this, ++_revision, false};
  _waited = 0;
  if (_position < 0) return;
  MoveTo(BeforeStart, pass);
  if (!pass.IsOvertaken()) Tell(MotionEvent::Rewind);
}

void Motion::Finish(bool withCallbacks) {
  if (_killed || _complete || _finishing || _loops == Endless) return;
  _finishing = true;
  const ScopeExit done([this] { _finishing = false; });
  Travel(Duration(true), withCallbacks);
}

bool Motion::Tell(MotionEvent event, const Pass& pass) {
  if (pass.withCallbacks) Tell(event);
  return !pass.IsOvertaken() && !_killed;
}

void Motion::Tell(MotionEvent event) {
  if (!_handlers) return;
  // The copied pointer keeps the handler alive while it runs, even if it replaces itself.
  if (const auto handler = (*_handlers)[int(event)]) RunReported(*handler);
}

}  // namespace Engine
