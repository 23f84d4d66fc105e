#include "game/effects/spawn_anim_state.h"

#include <algorithm>
#include <cmath>

namespace Game {

void SpawnAnimState::FlyAt(float speed) {
  const float seconds = glm::distance(startPosition, endPosition) / speed;
  duration = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

void SpawnAnimState::Update(float step) {
  // Slightly past the end, so that rounding cannot keep a phase from completing.
  constexpr float Overrun = 0.001f;
  time = std::max(0.f, std::min(time + step, duration + delay + Overrun));
  // A phase without length is at its end from the start, so that its progress is a number.
  const float progress = duration > 0 ? std::max(0.f, time - delay) / duration : 1;
  position =
      Lerp(startPosition, endPosition, curve ? curve->Evaluate(progress) : Clamp01(progress));
  scale = Lerp(startScale, endScale, progress);
}

}  // namespace Game
