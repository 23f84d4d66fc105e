#include "player/frame_clock.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace Player {
namespace {

using Seconds = std::chrono::duration<double>;

// After a stall the game goes on where it was, rather than leaping ahead.
constexpr Seconds LongestFrame(1.0 / 3);

}  // namespace

FrameClock::FrameClock(double framesPerSecond, std::optional<double> fixedStep)
    : _fixedStep(fixedStep) {
  if (framesPerSecond > 0) {
    _period = std::chrono::duration_cast<Clock::duration>(Seconds(1 / framesPerSecond));
  }
}

double FrameClock::NextFrame() {
  if (_fixedStep) return *_fixedStep;
  std::this_thread::sleep_until(_due);
  const Clock::time_point now = Clock::now();
  // Counted from when the frame was due, so that waking late does not lower the rate; but frames
  // that were missed altogether are not made up.
  _due = std::max(_due + _period, now);
  const Seconds length = now - std::exchange(_previous, now);
  return std::min(length, std::max<Seconds>(LongestFrame, _period)).count();
}

}  // namespace Player
