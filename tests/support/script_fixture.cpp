/*
 * Runs Lua scripts against the current state and turns their errors into test failures. Lua runs a
 * script at once; Play builds on it by starting a routine, stepping frames until that is done and
 * then asking the state whether the script reached its end. ScriptTest makes the state in SetUp
 * and takes it down in TearDown.
 */
#include "tests/support/script_fixture.h"

#include "engine/device/application.h"
#include "engine/script/state/lua_looper.h"

namespace Testing {

std::string_view LuaChecks() {
  return R"(
  function equal(actual, expected)
    if actual == expected then return end
    error(("expected %s, got %s"):format(tostring(expected), tostring(actual)), 2)
  end
  function near(actual, expected, tolerance)
    if math.abs(actual - expected) <= (tolerance or 1e-3) then return end
    error(("expected about %s, got %s"):format(expected, actual), 2)
  end
  function fails(text, f, ...)
    local ok, message = pcall(f, ...)
    if not ok and tostring(message):find(text, 1, true) then return end
    error(("expected the error '%s', got %s"):format(text, ok and "none" or tostring(message)), 2)
  end
  function waitFor(condition)
    while not condition() do Routine.WaitFrame() end
  end
)";
}

LuaValue LuaTest::Lua(std::string_view script) {
  try {
    LuaState& state = LuaState::Current();
    // waitFor is defined last among the checks, so finding it means that the others are there too.
    // A new state gets them with its first script.
    if (!state.GetFunction("waitFor", false)) state.DoString(LuaChecks(), "checks");
    return state.DoString(script, "test");
  } catch (const Error& error) {
    ADD_FAILURE() << error.what() << "\n" << error.Trace();
    return {};
  }
}

void LuaTest::Play(std::string_view script, double realSeconds) {
  // The routine's error is only logged, and a test may take the log: the mark tells instead.
  Lua("playEnded = false");
  // The line break keeps a trailing comment in the script from swallowing the `end`. The inner
  // function lets the script return early and still set the mark, which only an error skips.
  const LuaValue started = Lua(fmt::format(
      "return Routine.Start(function() (function() {}\nend)() playEnded = true end)", script));
  const auto* object = std::get_if<Ref<Object>>(&started);
  // A script that does not compile has made Lua give an empty value, and the test ends here.
  ASSERT_TRUE(object);
  const RoutineHandle routine = object->As<RunningRoutine>();
  EXPECT_TRUE(StepUntil([&] { return routine->IsDone(); }, realSeconds))
      << "the script never ended";
  const LuaValue ended = Lua("return playEnded");
  EXPECT_TRUE(std::get_if<bool>(&ended) && std::get<bool>(ended)) << "the script failed";
}

void ScriptTest::SetUp() {
  const auto loader = Make<LuaFileLoader>();
  loader->AddSearchPath(folder.Path("scripts"));
  state = Make<LuaState>(loader);
  for (const ModuleInfo* module : Modules::All()) state->Bind(*module);

  const auto looper = SceneObject::New("Scripts")->AddComponent<LuaLooper>();
  looper->SetState(state);
  state->RegisterWaitFunctions(*looper);
  state->Start();
}

void ScriptTest::TearDown() {
  Application::Close();
  // GoogleTest calls TearDown even after a failed SetUp, when there may be no state yet.
  if (state) state->Destroy();
  Graveyard::Sweep();
  LuaTest::TearDown();
}

}  // namespace Testing
