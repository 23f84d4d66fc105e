// For tests of what moves and sounds.
#pragma once

#include <string>

#include "tests/support/game_fixture.h"

namespace Testing {

// A mono WAV file whose every sample is `level`, from -1 to 1.
std::string WavFile(double seconds, double level, int frequency = 8000);

// A game whose scripts, under `Lua`, have the screen's helpers and also:
//   pass(seconds[, step]), which runs frames of 10 ms or of `step`;
//   asset(path, class) and spawn(viewPath), which step until it has loaded;
//   stepUntil(condition);
//   note(word), which gives a function that notes it, and notes(), which takes what was noted;
//   at(vector, x, y[, z]), which checks a vector.
class MotionTest : public GameTest {
 protected:
  void SetUp() override;
};

}  // namespace Testing
