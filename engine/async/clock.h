// The game's clock. Any thread may read it; the frame loop advances it.
#pragma once

namespace Engine::Time {

// The game time between two fixed steps.
inline constexpr double FixedDelta = 0.02;

// Seconds of game time, which follows the time scale, at the start of this frame.
double Now();
// The game time that this frame added.
float Delta();

// The same two, had the time scale always been 1.
double UnscaledNow();
float UnscaledDelta();

// Seconds of wall-clock time since the process started. It also moves within a frame.
double RealTime();

// The first frame is number 1.
int FrameCount();

float Scale();
// Raises an error outside [0, 100].
void SetScale(float scale);

// Begins a frame that lasts `seconds` before scaling.
void Advance(double seconds);

}  // namespace Engine::Time
