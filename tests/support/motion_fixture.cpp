/*
 * Makes constant-level sounds and prepares a launched game for scripts about movement and sound.
 * The game must be running before the Lua helpers are set, since they go into the current state's
 * globals. Those that step frames call back into the fixture.
 */
#include "tests/support/motion_fixture.h"

#include <cmath>

#include "engine/script/thunk.h"
#include "tests/support/screen_support.h"

namespace Testing {

std::string WavFile(double seconds, double level, int frequency) {
  // Low byte first, as WAV wants: 258 in two bytes gives 2 and 1.
  const auto bytes = [](long value, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += static_cast<char>(value >> (8 * i));
    return text;
  };
  std::string data;
  for (long i = std::lround(seconds * frequency); i > 0; --i) {
    data += bytes(std::lround(level * 32767), 2);
  }
  const std::string format = bytes(1, 2) + bytes(1, 2) + bytes(frequency, 4) +
                             bytes(frequency * 2, 4) + bytes(2, 2) + bytes(16, 2);
  // The 36 counts the header after the first size field. Half a second at 8000 Hz is 4000 samples,
  // so 8000 bytes of data and a first size of 8036.
  return "RIFF" + bytes(36 + std::ssize(data), 4) + "WAVEfmt " + bytes(16, 4) + format + "data" +
         bytes(std::ssize(data), 4) + data;
}

void MotionTest::SetUp() {
  Launch();
  GiveLuaTheScreen();
  const LuaTableRef globals = LuaState::Current().Globals();
  globals.Set("pass", std::function([this](double seconds, std::optional<double> step) {
                // Rounds to whole frames: `pass(0.25)` runs 25 of 10 ms, and `pass(0.004)` runs
                // none.
                Step(static_cast<int>(std::lround(seconds / step.value_or(0.01))),
                     step.value_or(0.01));
              }));
  globals.Set("stepUntil", std::function([this](std::function<bool()> condition) {
                return StepUntil(condition);
              }));
  // `at` allows 0.01 for the differences summed over the axes, and its error level of 2 blames the
  // calling line.
  Lua(R"lua(
    function asset(path, class)
      local loaded
      AssetManager.Instance:LoadAsset(path, class, function(assets) loaded = assets[1] end)
      assert(stepUntil(function() return loaded ~= nil end))
      return loaded
    end
    function spawn(path) return SceneObject.Instantiate(asset(path, SceneObject)) end

    local noted = {}
    function note(word) return function() noted[#noted + 1] = word end end
    function notes()
      local text = table.concat(noted, " ")
      noted = {}
      return text
    end

    function at(v, x, y, z)
      local off = math.abs(v.x - x) + math.abs(v.y - y) + (z and math.abs(v.z - z) or 0)
      if off <= 0.01 then return end
      error(("expected %s, %s, %s, got %s"):format(x, y, z, tostring(v)), 2)
    end
  )lua");
}

}  // namespace Testing
