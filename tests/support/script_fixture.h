// Fixtures for tests that are written in Lua.
#pragma once

#include <string_view>

#include "engine/script/state/lua_state.h"
#include "tests/support/engine_fixture.h"

namespace Testing {

// The script that defines the checks below.
std::string_view LuaChecks();

// Runs scripts in the current Lua state. Besides `assert`, they can use
//   equal(actual, expected), near(actual, expected[, tolerance]) and fails(text, f, ...),
// which checks that the call raises an error containing `text`.
class LuaTest : public EngineTest {
 protected:
  // A script error fails the test. Gives the script's first result.
  LuaValue Lua(std::string_view script);

  // Runs `script` inside a routine, so that it can wait, and steps frames until it has ended. It
  // can also call waitFor(condition), which waits until the function gives true.
  void Play(std::string_view script, double realSeconds = 60);
};

// A bare Lua state with every loaded module bound, and the looper running. Scripts are read from
// the folder "scripts".
class ScriptTest : public LuaTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  Ref<LuaState> state;
};

}  // namespace Testing
