// Paces the frames and says how long each one lasts.
#pragma once

#include <chrono>
#include <optional>

namespace Player {

class FrameClock {
 public:
  // With a fixed step, or a rate of 0, it never waits.
  FrameClock(double framesPerSecond, std::optional<double> fixedStep);

  // Waits until the next frame is due, and gives its length in seconds.
  double NextFrame();

 private:
  using Clock = std::chrono::steady_clock;

  Clock::duration _period{};
  std::optional<double> _fixedStep;
  Clock::time_point _previous = Clock::now();
  Clock::time_point _due = _previous;
};

}  // namespace Player
