/*
 * Keeps scaled and unscaled time, frame length and frame count, which `Advance` moves together
 * once a frame. Each value is atomic by itself but the set is not, so another thread that reads
 * during `Advance` can see some values of the new frame beside others of the last.
 */
#include "engine/async/clock.h"

#include <atomic>
#include <chrono>

#include "engine/core/error.h"

namespace Engine::Time {
namespace {

constexpr float MaxScale = 100;

const auto s_start = std::chrono::steady_clock::now();
std::atomic<double> s_now = 0;
std::atomic<double> s_unscaledNow = 0;
std::atomic<float> s_delta = 0;
std::atomic<float> s_unscaledDelta = 0;
std::atomic<float> s_scale = 1;
std::atomic<int> s_frameCount = 0;

}  // namespace

double Now() { return s_now; }
float Delta() { return s_delta; }
double UnscaledNow() { return s_unscaledNow; }
float UnscaledDelta() { return s_unscaledDelta; }
int FrameCount() { return s_frameCount; }
float Scale() { return s_scale; }

double RealTime() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - s_start).count();
}

void SetScale(float scale) {
  // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
  if (!(scale >= 0 && scale <= MaxScale)) {
    Raise(ErrorKind::OutOfRange, "the time scale must be from 0 to {}, not {}", MaxScale, scale);
  }
  s_scale = scale;
}

void Advance(double seconds) {
  // At scale 0 game time stands still, while unscaled time and the frame count go on.
  const double scaled = seconds * s_scale;
  s_delta = static_cast<float>(scaled);
  s_unscaledDelta = static_cast<float>(seconds);
  s_now += scaled;
  s_unscaledNow += seconds;
  ++s_frameCount;
}

}  // namespace Engine::Time
