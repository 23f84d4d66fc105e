/*
 * Keeps no particles, only a clock that Play sets to zero and each animation step advances, until
 * it wraps in a loop or passes the last particle's life.
 */
#include "engine/animation/particle_system.h"

#include <cmath>

namespace Engine {

void ParticleSystem::Play() {
  if (IsActiveAndEnabled() && !std::exchange(_playing, true)) _time = 0;
}

float ParticleSystem::PlaybackTime() const {
  return std::fmin(static_cast<float>(_time), duration);
}

void ParticleSystem::OnEnable() {
  if (playOnWake) Play();
}

void ParticleSystem::OnAnimationStep() {
  if (!_playing) return;
  _time += Time::Delta();
  if (loop) {
    // With a divisor of zero fmod would give NaN, so the time stays at zero.
    _time = duration > 0 ? std::fmod(_time, duration) : 0;
  } else if (!(_time < duration + startLifetime)) {
    Stop();
  }
}

}  // namespace Engine
