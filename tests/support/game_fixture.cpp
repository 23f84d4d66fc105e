/*
 * Writes a game's sources to a temporary folder, packs them and runs the result, as a child
 * process or inside the test. Sources count only once packed, so a later write needs another
 * install. A project keeps a reference to its folder, which must outlive it.
 */
#include "tests/support/game_fixture.h"

#include "framework/script_host/launch/kq_launch_manager.h"
#include "player/modules.h"
#include "player/player.h"

namespace Testing {

Project::Project(const TempFolder& folder) : _folder(folder) {
  Write("resources/active_config.yaml", DefaultActiveConfig());
  Write("resources/GameSettings.yaml", "_environmentName: Test\n");
  WriteMain("function main() end");
}

void Project::Write(std::string_view relative, std::string_view bytes) const {
  _folder.Write(fmt::format("project/{}", relative), bytes);
}

// Each run of the script adds one to the global `mainRuns`, which `RestartGame` watches.
void Project::WriteMain(std::string_view script) const {
  Write("lua/KQMain/checks.lua", LuaChecks());
  // On the script's first line, so that its line numbers stay as they are.
  Write("lua/KQMain/kq_main.lua",
        fmt::format("require('KQMain.checks') mainRuns = (mainRuns or 0) + 1 {}", script));
}

// With no folder name the output lands beside "project", where `PlayerCommand` expects "package".
Packer::Release Project::Install() const { return Pack(""); }

Packer::Release Project::Pack(std::string_view outFolder) const {
  return Packer::Pack(_folder.Path("project"), _folder.Path(outFolder));
}

std::vector<std::string> Project::PlayerCommand(const std::vector<std::string>& options) const {
  std::vector<std::string> command = {ProgramPath("kq-player"), _folder.Path("package"), "--data",
                                      _folder.Path("data"), "--headless"};
  command.insert(command.end(), options.begin(), options.end());
  return command;
}

Outcome Project::Play(std::string_view script, const std::vector<std::string>& options) const {
  WriteMain(script);
  Install();
  auto command = PlayerCommand(options);
  command.insert(command.end(), {"--fps", "0"});
  return RunProgram(command);
}

GameTest::GameTest() { Player::LoadModules(); }

void GameTest::Launch() {
  using State = KQLaunchManager::LaunchState;
  project.Install();
  Player::Boot();
  // Waits for the end of launching, not for success, so a failed launch is reported at once with
  // the console's errors.
  ASSERT_TRUE(StepUntil([] { return KQLaunchManager::Instance()->State() != State::Launching; }));
  ASSERT_EQ(KQLaunchManager::Instance()->State(), State::Running) << TakeErrors();
}

void GameTest::RestartGame() {
  const auto mainRuns = [] { return LuaState::Current().Globals().Get<int>("mainRuns"); };
  const int before = mainRuns();
  Lua("RestartGame()");
  // The count must carry over the restart: from 1, the wait ends when it reads 2.
  ASSERT_TRUE(StepUntil([&] { return mainRuns() > before; }));
}

}  // namespace Testing
