// A range to draw random numbers from. A script sees it as a table with `min` and `max`.
#pragma once

#include "game/game.h"

namespace Game {

struct RangeFloat {
  // Uniform between the two, whichever is the greater.
  float Random() const;

  float min = 0;
  float max = 0;
};

}  // namespace Game
