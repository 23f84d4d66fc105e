// One phase of one chip's flight.
#pragma once

#include <memory>

#include "engine/animation/animation_curve.h"
#include "engine/core/math.h"
#include "game/game.h"

namespace Game {

struct SpawnAnimState {
  // Sets the duration from the distance. At a speed that is not positive the chip jumps.
  void FlyAt(float speed);
  void Update(float step);
  bool isCompleted() const { return time >= duration + delay; }

  float duration = 0;
  // The delay included.
  float time = 0;
  float delay = 0;
  // Shapes the movement but not the scale. Without one the chip moves evenly.
  Ref<AnimationCurve> curve;
  // Degrees for each update, however long it is.
  Vector3 rotationSpeed{};
  Vector3 position{};
  Vector3 startPosition{};
  Vector3 endPosition{};
  float scale = 1;
  float startScale = 1;
  float endScale = 1;
  std::unique_ptr<SpawnAnimState> nextState;
};

}  // namespace Game
