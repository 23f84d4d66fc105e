// Whole games for tests: in the test's own process, or through kq-player.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/kernel_fixture.h"
#include "tests/support/process.h"
#include "tests/support/script_fixture.h"
#include "tools/pack/packer.h"

namespace Testing {

// A game's sources in the folder "project", laid out as for the packer. It begins with the default
// configuration and a "main" that does nothing.
class Project {
 public:
  explicit Project(const TempFolder& folder);

  // `relative` is such as "lua/KQMain/kq_main.lua" or "resources/GameSettings.yaml".
  void Write(std::string_view relative, std::string_view bytes) const;
  // The main script. It can use the checks that `LuaTest` lists.
  void WriteMain(std::string_view script) const;

  // Packs the sources as they are now into "package", "server" and "release.json".
  Packer::Release Install() const;
  // The same below another folder, as for a patch.
  Packer::Release Pack(std::string_view outFolder) const;

  // A headless kq-player on "package" and "data".
  std::vector<std::string> PlayerCommand(const std::vector<std::string>& options = {}) const;
  // Installs the project with this main script, and plays it to its end, unpaced.
  Outcome Play(std::string_view script, const std::vector<std::string>& options = {}) const;

 private:
  const TempFolder& _folder;
};

// The game, launched in this process with every hosted component, for `Lua` and `Play` to work in.
// Fill `project` in your constructor, or override `SetUp` and call `Launch` yourself.
class GameTest : public LuaTest {
 protected:
  GameTest();
  void SetUp() override { Launch(); }

  // Steps until "main" has been called.
  void Launch();
  // Calls "RestartGame", and steps until "main" has been called again.
  void RestartGame();

  Project project{folder};
};

}  // namespace Testing
