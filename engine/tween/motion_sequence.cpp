/*
 * Plays motions and callbacks at their times by moving a playhead over entries sorted by start.
 * Show turns eased progress into a time and TurnTo prepares the entries for another loop; both go
 * through Sweep, which runs ahead with callbacks or back without them. Parts do not advance on
 * their own: the sequence calls their MoveTo, handing down its own Pass, so that a callback that
 * moves the outermost motion stops the whole walk. NextEventAfter gives Travel the times to stop
 * at, so that parts begin and end in order.
 */
#include "engine/tween/motion_sequence.h"

#include <algorithm>
#include <climits>

#include "engine/core/console.h"
#include "engine/tween/motions.h"

namespace Engine {
namespace {

// Sequences are walked by recursion, which a script must not be able to overflow.
constexpr int MaxHeight = 64;

}  // namespace

Ref<MotionSequence> MotionSequence::New() {
  const auto sequence = Make<MotionSequence>();
  Motions::Add(*sequence);
  return sequence;
}

MotionSequence::MotionSequence() : Motion(0) { SetEase(Ease::Linear); }

void MotionSequence::Insert(double time, Motion& part) {
  if (!TakesParts()) return;
  const auto* inner = dynamic_cast<MotionSequence*>(&part);
  // A sequence inside another takes no more parts, so the height read here cannot grow later.
  const int height = inner ? inner->_height + 1 : 1;
  if (&part == this || height > MaxHeight) {
    return Console::Warn("A sequence cannot hold itself, nor sequences nested this deep.");
  }
  if (!part.TakesControls() || part._started) {
    return Console::Warn(
        "A tween that has started, is killed or is in a sequence cannot join one.");
  }
  _height = std::max(_height, height);
  part._nested = true;
  // Keeps the part's own Advance from moving it.
  part._playing = false;
  // Gives the part a finite length, without which it would have no end to enter.
  if (part._loops == Endless) part._loops = INT_MAX;
  // Inserted at 1 with a delay of 0.5, a part of three loops of 2 s runs from 1.5 to 7.5.
  const double start = ValidSeconds(time) + part._delay;
  Add({start, start + ValidSeconds(part.Duration(true)), &part});
}

void MotionSequence::InsertCallback(double time, Callback callback) {
  if (TakesParts()) Add({ValidSeconds(time), ValidSeconds(time), nullptr, std::move(callback)});
}

void MotionSequence::AppendInterval(double seconds) {
  // Only the length grows; the gap shows once something is appended after it.
  if (TakesParts()) _duration += ValidSeconds(seconds);
}

bool MotionSequence::TakesParts() const {
  if (TakesControls() && !_started) return true;
  Console::Warn("A sequence that has started, is killed or is in another cannot be added to.");
  return false;
}

void MotionSequence::Add(Entry entry) {
  _duration = std::max(_duration, entry.end);
  // Entries that start together, within the tolerance, stay in the order in which they were added.
  const auto place = std::ranges::upper_bound(_entries, entry.start + Tolerance, {}, &Entry::start);
  _entries.insert(place, std::move(entry));
}

void MotionSequence::Sweep(double time, const Pass& pass) {
  const double former = std::exchange(_playhead, time);
  if (time >= former && time >= 0) return SweepAhead(time, pass);
  SweepBack(time, pass.OnlyIf(false));
}

void MotionSequence::SweepAhead(double time, const Pass& pass) {
  // Callbacks cannot disturb this loop over the entries, as a sequence that has started takes no
  // more parts.
  for (Entry& entry : _entries) {
    if (entry.start > time + Tolerance || pass.IsOvertaken() || _killed) return;
    const bool isFirstPassage = !entry.passed;
    const bool atEnd = time + Tolerance >= entry.end;
    if (!entry.part) {
      entry.passed = true;
      if (isFirstPassage && pass.withCallbacks && entry.callback) RunReported(entry.callback);
      continue;
    }
    Motion& part = *entry.part;
    if (!part._killed && !(atEnd && part._complete)) {
      // At the end the part gets its exact full length, so rounding cannot leave it incomplete.
      const double position = atEnd ? part.Duration(true) : std::max(time - entry.start, 0.0);
      // A part that has passed its end in this loop may be moved again, but its callbacks stay
      // silent.
      part.MoveTo(position, pass.OnlyIf(isFirstPassage));
    }
    if (atEnd && !pass.IsOvertaken()) entry.passed = true;
  }
}

void MotionSequence::SweepBack(double time, const Pass& pass) {
  // Backwards, so that where parts share a value, the earliest one writes last and its start value
  // stands.
  for (auto entry = _entries.rbegin(); entry != _entries.rend(); ++entry) {
    if (pass.IsOvertaken() || _killed) return;
    Motion* part = entry->part.Get();
    if (!part || part->_killed || part->_position < 0) continue;
    // A part whose start is not yet reached goes back to before it; one that has begun but not
    // ended is moved into its middle, and one that has ended is left alone.
    if (time <= entry->start + Tolerance) {
      part->MoveTo(BeforeStart, pass);
    } else if (time < entry->end) {
      part->MoveTo(time - entry->start, pass);
    }
  }
}

void MotionSequence::Show(double progress, const Pass& pass) {
  if (_position < 0) {
    for (Entry& entry : _entries) entry.passed = false;
    return Sweep(BeforeStart, pass);
  }
  // Incremental progress includes the loop number: 2.25 in loop 2 becomes 0.25.
  if (_loopType == LoopType::Incremental) progress -= static_cast<double>(_loop);
  const Pass way = pass.OnlyIf(!IsWayBack(_loop));
  // Stopping at 0 first lets what begins there run before the playhead moves on.
  if (_playhead < 0) Sweep(0, way);
  // An ease may overshoot, so progress is held between 0 and 1; NaN counts as 0.
  if (!pass.IsOvertaken()) Sweep((progress > 0 ? std::min(progress, 1.0) : 0) * _duration, way);
}

void MotionSequence::TurnTo(std::int64_t loop, const Pass& pass) {
  // _loop is still the loop being left. Leaving a way there forwards runs the callbacks that
  // remain in it, while a jump straight into a way back only puts the parts at the end.
  const bool endsWayThere = loop > _loop && !IsWayBack(_loop);
  if (endsWayThere || IsWayBack(loop)) Sweep(_duration, pass.OnlyIf(endsWayThere));
  if (pass.IsOvertaken() || IsWayBack(loop)) return;
  // Callbacks may run again in the new loop, and with the playhead before 0, Show begins with
  // those at 0.
  for (Entry& entry : _entries) entry.passed = false;
  Sweep(BeforeStart, pass);
}

double MotionSequence::NextEventAfter(double time) const {
  double next = _duration;
  // Under another ease its time cannot be told from that of its parts.
  if (_ease != Ease::Linear || _curve) return next;
  for (const Entry& entry : _entries) {
    // Entries are sorted, so none after this one can start earlier.
    if (entry.start > time + Tolerance) return std::min(next, entry.start);
    // A part without a duration has to be skipped, as NextStop divides by it.
    if (entry.end <= time + Tolerance || !entry.part || entry.part->_duration == 0) continue;
    // In the part's own time: with a start of 1 and loops of 2 s, time 3.5 is 2.5 inside it, its
    // next stop is 4, and that is 5 here.
    next = std::min(next, entry.start + entry.part->NextStop(std::max(time - entry.start, 0.0)));
  }
  return next;
}

void MotionSequence::OnKilled() {
  for (const Entry& entry : _entries) {
    // Comes before the sequence's own Kill event, so the parts tell theirs first.
    if (entry.part) entry.part->Kill();
  }
}

void MotionSequence::Release() {
  Motion::Release();
  _entries.clear();
}

}  // namespace Engine
