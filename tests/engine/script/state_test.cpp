/*
 * Checks the C++ side of Lua scripting: how long function handles and callbacks live, in what
 * order frame listeners and routines run, and how script errors come back. Where time matters, a
 * chunk sets things up, Step lets frames pass, and a second chunk or TakeErrors shows the outcome.
 */
#include <thread>

#include "tests/support/script_fixture.h"

namespace Testing {
namespace {

class StateTest : public ScriptTest {
 protected:
  LuaFunctionRef Function(std::string_view script) { return std::get<LuaFunctionRef>(Lua(script)); }
};

TEST_F(StateTest, AReleaseShowsInCopiesButNotInASecondHandle) {
  Lua("function Twice(n) return n * 2 end");
  const LuaFunctionRef first = state->GetFunction("Twice");
  const LuaFunctionRef copy = first;
  const LuaFunctionRef second = state->GetFunction("Twice");
  EXPECT_EQ(first, second);

  // Release empties what first and copy share. The handle in second was fetched on its own, so it
  // still calls the function and gets 4 * 2 = 8.
  first.Release();
  EXPECT_FALSE(copy);
  EXPECT_THAT(ErrorFrom([&] { copy.Call(); }), HasSubstr("missing or released"));
  EXPECT_EQ(second.Call<int>(4), 8);
}

TEST_F(StateTest, TheLastHandleLetsTheFunctionGoAlsoOnAnotherThread) {
  LuaFunctionRef function = Function(R"(
    watch = setmetatable({}, {__mode = "v"})
    local upvalue = {}
    watch[1] = function() return upvalue end
    return watch[1]
  )");
  // The move makes the thread the sole owner, and join ensures the drop has happened before Step.
  // The weak table keeps nothing alive, so a leftover reference would show as a non-nil watch[1].
  std::jthread([held = std::move(function)]() mutable { held = {}; }).join();
  Step();
  Lua("collectgarbage() equal(watch[1], nil)");
}

TEST_F(StateTest, ACallbackOutlivesTheCoroutineThatGaveIt) {
  Lua(R"(
    frames = 0
    coroutine.wrap(function() Frame.OnUpdate(function() frames = frames + 1 end) end)()
    collectgarbage()
  )");
  Step(3);
  Lua("equal(frames, 3)");
}

TEST_F(StateTest, FrameListenersRunInOrderAndSurviveEachOthersErrors) {
  Lua(R"(
    log = ""
    local function note(text) return function() log = log .. text end end
    Frame.OnLateUpdate(note("L"))
    Frame.OnFixedUpdate(note("F"))
    local once
    once = Frame.OnUpdate(function(seconds)
      near(seconds, 0.02)
      Frame.Remove(once)
      error("only once")
    end)
    Frame.OnUpdate(note("U"))
  )");
  Step(2, 0.02);
  // L is added first yet logs last in both frames. U is added after the listener that removes
  // itself and fails, so its mark in the first frame proves that the error stops nobody else.
  Lua(R"(equal(log, "FULFUL"))");
  EXPECT_THAT(TakeErrors(), HasSubstr("ScriptError: test:10: only once\nstack traceback:"));
}

TEST_F(StateTest, RoutinesWaitStopAndReportTheirOwnTraceback) {
  Lua(R"(
    log = ""
    local stopped = Routine.Start(function(mark)
      while true do log = log .. mark Routine.WaitFrame() end
    end, "a")
    local self
    self = Routine.Start(function()
      Routine.Wait(0.25)
      Routine.Stop(stopped)
      Routine.Stop(self)
      log = log .. "b"
      Routine.WaitFrame()
      log = log .. "never"
    end)
    local function explode() error("late") end
    Routine.Start(function() coroutine.yield() explode() end)
    fails("only a function given to Routine.Start can wait", Routine.Wait, 1)
  )");
  Step(10, 0.1);
  // Waiting 0.25 s takes three frames of 0.1 s, so the first routine marks once at its start and
  // three times more before it is stopped. A routine that stops itself runs on to its next wait: b
  // is logged, the text after WaitFrame is not.
  Lua(R"(equal(log, "aaaab"))");
  EXPECT_THAT(TakeErrors(), testing::ContainsRegex("test:15: late.*in function 'explode'"));
}

TEST_F(StateTest, TablesFollowMetatablesAndRaiseRatherThanCrash) {
  const auto table = std::get<LuaTableRef>(Lua(R"(
    local class = {greet = function(self, name) self.said = "hi " .. name end}
    return setmetatable({10, 20}, {__index = function(_, key)
      if key == "trap" then error("trapped") end
      return class[key]
    end})
  )"));
  EXPECT_TRUE(table.CallMethod("greet", "you"));
  EXPECT_FALSE(table.CallMethod("absent"));
  EXPECT_EQ(table.Get<std::string>("said"), "hi you");
  table.Set(3, 30);
  EXPECT_EQ(table.Length(), 3);
  // Three numbered entries plus said make four; greet is found through __index and is not counted.
  EXPECT_EQ(table.Entries().size(), 4);
  EXPECT_THAT(ErrorFrom([&] { table.Get("trap"); }), HasSubstr("trapped"));
  EXPECT_THAT(ErrorFrom([&] { table.Set(nullptr, 1); }), HasSubstr("table key expected"));
}

TEST_F(StateTest, RequireAsksOnlyTheLoader) {
  folder.Write("scripts/a/b.lua", "return {name = ...}");
  folder.Write("scripts/broken.lua", "\nreturn +");
  Lua(R"(
    equal(require("a.b").name, "a.b")
    fails("broken.lua:2:", require, "broken")
    package.path = "./?.lua;/usr/share/lua/5.1/?.lua"
    fails("no script 're'", require, "re")
    equal(require("bit").band(6, 3), 2)
  )");
}

}  // namespace
}  // namespace Testing
