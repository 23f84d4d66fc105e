/*
 * Keeps the added motions alive, steps them once per animation phase, and finds them by target. A
 * kill takes a motion out of the index at once, but the list lets go of it only after a step, when
 * no callback of that step is running. Serials rise with each SetTarget, so a target's motions lie
 * side by side in the index, oldest first.
 */
#include "engine/tween/motions.h"

#include <map>
#include <vector>

#include "engine/async/clock.h"
#include "engine/async/frame_loop.h"

namespace Engine {
namespace {

using TargetKey = std::pair<std::uintptr_t, std::uint64_t>;

// A killed motion stays until the next step has ended, so no caller need hold the one it moves.
[[clang::no_destroy]] std::vector<Ref<Motion>> s_motions;
[[clang::no_destroy]] std::map<TargetKey, Motion*> s_byTarget;
std::uint64_t s_lastSerial = 0;
bool s_anyKilled = false;

TargetKey KeyOf(const Object* target, std::uint64_t serial) {
  return {reinterpret_cast<std::uintptr_t>(target), serial};
}

}  // namespace

void Motions::Initialize() {
  static bool s_joined = false;
  if (!std::exchange(s_joined, true)) FrameLoop::On(FramePhase::Animation).Add(&Step);
}

void Motions::Add(Motion& motion) {
  Initialize();
  s_motions.emplace_back(&motion);
}

void Motions::SetTarget(Motion& motion, Object& target) {
  TieTo(motion, target);
  // Counted up first, so that 0 is left to mean no target.
  motion._serial = ++s_lastSerial;
  s_byTarget[KeyOf(&target, motion._serial)] = &motion;
}

void Motions::KillOf(const Object& target, bool complete) {
  // What the callbacks make meanwhile is spared.
  const TargetKey last = KeyOf(&target, s_lastSerial);
  for (TargetKey done = KeyOf(&target, 0);;) {
    // Looked up anew each time, since a kill and its callbacks change the map. With serials 3 and
    // 7, the search goes from 0 to 3 to 7; a motion whose kill is put off is still passed by.
    const auto next = s_byTarget.upper_bound(done);
    if (next == s_byTarget.end() || next->first > last) return;
    done = next->first;
    next->second->Kill(complete);
  }
}

void Motions::Forget(const Motion& motion) {
  s_anyKilled = true;
  // The key uses the target's identity, which HasLostSubject also reads once the target is gone.
  if (motion._serial != 0) s_byTarget.erase(KeyOf(motion._subject.Identity(), motion._serial));
}

void Motions::Step() {
  Motion::AdvanceAll(s_motions, Time::Delta());
  // Cleared before the sweep, so that a kill during it is left for the next step.
  if (!std::exchange(s_anyKilled, false)) return;
  std::erase_if(s_motions, [](const Ref<Motion>& motion) {
    // A handler may hold a reference to its own motion, which would otherwise keep it alive.
    if (motion->_killed) motion->Release();
    return motion->_killed;
  });
}

}  // namespace Engine
