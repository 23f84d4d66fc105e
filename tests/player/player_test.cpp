/*
 * Runs the player as a separate process on small Lua scripts and judges it from outside, by its
 * output, its error stream and its exit status. Each test gets a fresh folder and project. `Play`
 * hands the project a script and runs it to the end, while the tests that need a process still
 * running, or a damaged package, install the project first and start the command themselves.
 */
#include <filesystem>

#include "tests/support/game_fixture.h"

namespace Testing {
namespace {

using testing::ContainsRegex;

class PlayerTest : public testing::Test {
 protected:
  // Declared before the project, which is built on it and so has to be destroyed first.
  TempFolder folder;
  Project project{folder};
};

TEST_F(PlayerTest, RunsTheScriptsEachFrameAndQuitsAfterTheGivenNumber) {
  const Outcome outcome = project.Play(R"(
    function main()
      equal(KQ_VIEW_SCRIPT_LAYOUT_TYPE, "ASSET_TYPE_FIRST")
      local first = Time.frameCount
      Frame.OnUpdate(function() updates = (updates or 0) + 1 end)
      function OnApplicationQuit()
        equal(updates, Time.frameCount - first)
        print("quit", Time.frameCount, Time.time)
      end
    end
  )",
                                       {"--frames", "4000", "--fixed-step", "0.25"});
  // 4000 frames of 0.25 seconds make 1000 seconds. Lua's `print` puts a tab between values.
  EXPECT_THAT(outcome.out, HasSubstr("\nquit\t4000\t1000\n"));
  EXPECT_THAT(outcome.out, HasSubstr("[KQLaunchManager] Performance RankScore: 7004\n"));
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(outcome.status, 0);
}

TEST_F(PlayerTest, TheExitStatusTellsHowTheGameEnded) {
  struct Case {
    const char* script;
    int status;
    const char* err;
  };
  // The last two quit and then fail in the same callback. `Quit()` names no status, so the error
  // makes it 1; `Quit(0)` names one, which stands although the error is still printed.
  const Case cases[] = {
      {"function main() Application.Quit(7) end", 7, ""},
      {"function main()\n local t; return t.x end", 1,
       "kq_main.lua:2: attempt to index.*\nstack traceback:"},
      {"function main() Frame.OnUpdate(function() Application.Quit() error('x') end) end", 1, "x"},
      {"function main() Frame.OnUpdate(function() Application.Quit(0) error('x') end) end", 0, "x"},
  };
  for (const Case& test : cases) {
    const Outcome outcome = project.Play(test.script);
    EXPECT_EQ(outcome.status, test.status) << test.script;
    // As a pattern, an empty string would be found in any text, so `^$` takes its place and
    // demands that nothing was written.
    EXPECT_THAT(outcome.err, ContainsRegex(*test.err ? test.err : "^$"));
  }
}

TEST_F(PlayerTest, WhatCannotBeUsedGivesOneLineAndStatusTwo) {
  project.Install();
  const auto expect = [](const std::vector<std::string>& command, const char* message) {
    const Outcome outcome = RunProgram(command);
    EXPECT_EQ(outcome.status, 2) << message;
    EXPECT_THAT(outcome.err, HasSubstr(message));
    EXPECT_EQ(std::ranges::count(outcome.err, '\n'), 1) << outcome.err;
  };
  expect(project.PlayerCommand({"--fast"}), "--fast");
  expect(project.PlayerCommand({"--fps", "-1"}), "--fps");
  expect(project.PlayerCommand({"--device", folder.Path("none.yaml")}), "none.yaml");
  expect(project.PlayerCommand({"--device", folder.Write("a.yaml", "dpi: high")}),
         "a.yaml: line 1: dpi");
  // From here on the installed package itself is damaged, so the cases that need it whole come
  // first.
  folder.Write("package/resources/active_config.yaml", "a: b\n c: [");
  expect(project.PlayerCommand(), "active_config.yaml: line 2");
  std::filesystem::remove_all(folder.Path("package/resources"));
  expect(project.PlayerCommand(), "is not a package");
}

TEST_F(PlayerTest, ASignalQuitsInOrderAndThePreferencesAreThereNextTime) {
  project.WriteMain(R"(
    function main() print("ready") end
    function OnApplicationQuit() Preferences.SetString("last", "goodbye") end
  )");
  project.Install();
  Process player(project.PlayerCommand());
  // Shows that `main` has run, so the signal cannot come before the scripts are loaded.
  ASSERT_TRUE(player.WaitForOutput("ready\n"));
  player.Signal(SIGTERM);
  EXPECT_EQ(player.Finish().status, 0);

  // The value is there only if the first run called the quit handler and saved what it set.
  const Outcome second = project.Play(
      R"(function main() print(Preferences.GetString("last")) Application.Quit() end)");
  EXPECT_THAT(second.out, HasSubstr("\ngoodbye\n"));
}

TEST_F(PlayerTest, AScriptMayCloseTheStateFromAnywhere) {
  // From `main`, an update, a routine between two waits, and the quit handler, which is reached
  // when the frames run out. `error` serves as a callback that would show in `err` if it were
  // still called after the closing.
  for (const char* place :
       {"close()", "Frame.OnUpdate(close) Frame.OnUpdate(error)",
        "Routine.Start(function() Routine.WaitFrame() close() Routine.Wait(0) end)",
        "OnApplicationQuit = close"}) {
    const Outcome outcome = project.Play(fmt::format(R"(
      local function close()
        LuaManager.Instance:AttachProfiler()
        LuaManager.Instance:Close()
        Frame.OnLateUpdate(error)
        print("closed", LuaManager.Instance.LuaState)
      end
      function main() {} end
    )",
                                                     place),
                                         {"--frames", "4000"});
    EXPECT_THAT(outcome.out, HasSubstr("closed\tnil\n")) << place;
    EXPECT_EQ(outcome.err, "") << place;
    EXPECT_EQ(outcome.status, 0) << place;
  }
}

}  // namespace
}  // namespace Testing
