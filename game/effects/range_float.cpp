/*
 * Draws uniform numbers from one generator that all ranges share, seeded at first use.
 */
#include "game/effects/range_float.h"

#include <random>

#include "engine/core/math.h"

namespace Game {

float RangeFloat::Random() const {
  static std::minstd_rand s_source(std::random_device{}());
  return Lerp(min, max, std::generate_canonical<float, 24>(s_source));
}

}  // namespace Game
