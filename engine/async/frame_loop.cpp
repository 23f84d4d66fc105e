/*
 * Advances the clock, then invokes the phases in the order of their enum, and sweeps the graveyard
 * last. The fixed phase catches up with game time, so a frame may have no fixed step or several.
 */
#include "engine/async/frame_loop.h"

#include <array>

#include "engine/async/clock.h"
#include "engine/async/routine.h"

namespace Engine {
namespace {

constexpr int PhaseCount = static_cast<int>(FramePhase::End) + 1;

[[clang::no_destroy]] constinit std::array<Event<>, PhaseCount> s_phases;
long long s_fixedSteps = 0;

void RunFixedSteps() {
  constexpr double Tolerance = 1e-6;
  // Counts the steps due since the start. The tolerance saves a step that rounding would lose:
  // 0.0599999999 / 0.02 is 2.999999995, which still counts as 3.
  const auto due = static_cast<long long>(Time::Now() / Time::FixedDelta + Tolerance);
  for (; s_fixedSteps < due; ++s_fixedSteps) FrameLoop::On(FramePhase::Fixed).InvokeReported();
}

}  // namespace

Event<>& FrameLoop::On(FramePhase phase) { return s_phases[static_cast<int>(phase)]; }

void FrameLoop::Step(double seconds) {
  Time::Advance(seconds);
  for (int index = 0; index < PhaseCount; ++index) {
    const auto phase = static_cast<FramePhase>(index);
    if (phase == FramePhase::Routines) RunningRoutine::ResumeAll();
    phase == FramePhase::Fixed ? RunFixedSteps() : On(phase).InvokeReported();
  }
  Graveyard::Sweep();
}

}  // namespace Engine
