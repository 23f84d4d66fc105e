// The frame loop: one frame is a fixed series of phases, each an event that anything may join.
#pragma once

#include "engine/core/event.h"

namespace Engine {

// In the order of a frame.
enum class FramePhase {
  Input,      // the window's events and the fingers
  Posted,     // work that other threads handed over
  Start,      // behaviours enabled since the last frame start
  Fixed,      // once for each `Time::FixedDelta` of game time that has passed
  Frame,      // the behaviours' frame step
  Routines,   // routines, then tasks, whose wait is over
  Animation,  // tweens, animators and whatever else moves by itself
  Late,       // the behaviours' late step
  LateStart,  // behaviours enabled in this frame start before they are first seen
  Layout,
  Render,
  End,
};

namespace FrameLoop {

// Listeners run in the order in which they joined. An error from one is reported and the frame
// goes on.
Event<>& On(FramePhase phase);

// Runs one frame that lasts `seconds` before the time scale is applied.
void Step(double seconds);

}  // namespace FrameLoop

}  // namespace Engine
