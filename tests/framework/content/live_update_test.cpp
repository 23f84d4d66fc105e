// Whole updates, as a player meets them: kq-player against nginx.
#include <filesystem>
#include <random>
#include <thread>

#include "engine/core/text.h"
#include "engine/device/files.h"
#include "engine/device/preferences.h"
#include "framework/content/patch/file_info.h"
#include "tests/support/game_fixture.h"
#include "tests/support/servers/static_server.h"

namespace Testing {
namespace {

namespace fs = std::filesystem;
using ::testing::AnyOf;
using ::testing::UnorderedElementsAre;

// Says which version of each part it runs, and updates itself to what its environment names.
constexpr std::string_view Game = R"lua(
  local patch = PatchManager.Instance
  local function await(start)
    local results
    start(function(...) results = {...} end)
    waitFor(function() return results end)
    return unpack(results)
  end
  local function read(folder)
    return await(function(done)
      AssetManager.Instance:LoadAsset({folder .. "/a.txt"}, TextAsset, done)
    end)[1].text
  end

  local function play()
    print(("=%d%d%s%s"):format(version, require("Rules.rules"), read("UI"), read("Sounds")))
    if os.getenv("FILL") then
      -- One value as long as the setter takes.
      local low, high = 0, 2^25
      while low < high do
        local size = math.ceil((low + high) / 2)
        if pcall(Preferences.SetString, "bulk", ("a"):rep(size)) then low = size else high = size - 1 end
      end
      Preferences.SetString("bulk", ("a"):rep(low))
      if os.getenv("FILL") == "environment" then
        -- Then the longest name of an environment that is stored.
        local key, low, high = "GameSettings.EnvironmentName", 0, 2^21
        while low < high do
          local size = math.ceil((low + high) / 2)
          GameSettings.Instance.environmentName = ("e"):rep(size)
          if #Preferences.GetString(key) == size then low = size else high = size - 1 end
        end
        GameSettings.Instance.environmentName = ("e"):rep(low)
      end
      Preferences.Save()
      print("=filled")
      return Application.Quit()
    end
    patch:SetRootURL(os.getenv("ROOT"))
    if patch:InitializePatch(os.getenv("SIGN"), os.getenv("ONLY_LUA") ~= nil) then
      local ok, total = await(function(done) patch:LoadPatchManifest(done) end)
      assert(ok)
      local loaded = 0
      assert(await(function(done) patch:UpdatePatch(done, function(_, n) loaded = n end) end))
      equal(loaded, total)
      print("applied")
      return RestartGame()
    end
    if os.getenv("REMOTE_SIGN") then
      if patch:InitializeRemote(os.getenv("REMOTE_SIGN"), false) then
        assert(await(function(done) patch:LoadRemoteManifest(done) end))
        assert(await(function(done) patch:ReadLoadedRemoteManifest(done) end))
      end
      local bytes = patch:GetRemoteFileDownloadBytes({"Remote/One"})
      equal(patch:IsRemoteFileDownloaded("Remote/One"), bytes == 0)
      assert(await(function(done) equal(patch:DownloadRemoteFile({"Remote/One"}, done), bytes) end))
      print("=remote" .. read("Remote/One"))
    end
    Application.Quit()
  end

  function main()
    Routine.Start(function()
      local ok, message = pcall(play)
      if not ok then print("=" .. message) Application.Quit(1) end
    end)
  end
  function DestroyGame() package.loaded["Rules.rules"] = nil end
)lua";

// Installs version 1 of a small game, publishes later versions on a local server and compares what
// each start of the player says it ran. The four digits are the versions of the main script, the
// Rules module, UI and Sounds, so "2211" means new Lua with old assets. A second group in the
// result comes from the restart after an applied patch.
class LiveUpdateTest : public ::testing::Test {
 protected:
  // Same is written once and never changes with the version, so an update that fetches it has
  // fetched too much.
  LiveUpdateTest() {
    project.Write("assets/Same/a.txt", "same");
    WriteVersion(1);
    project.Install();
  }

  // Changes only the project's sources. The version line put before the script makes the main Lua
  // bundle differ too, and the installed game stays as it was until something is packed over it.
  void WriteVersion(int version) {
    project.WriteMain(fmt::format("local version = {} {}", version, Game));
    project.Write("lua/Rules/rules.lua", fmt::format("return {}", version));
    for (const char* name : {"UI", "Sounds", "Remote/One", "Remote/Two"}) {
      project.Write(fmt::format("assets/{}/a.txt", name), std::to_string(version));
    }
  }

  // Leaves the sources at the new version, so a package that should still hold the old one has to
  // be packed before this call.
  Packer::Release Publish(int version) {
    WriteVersion(version);
    return project.Pack("published");
  }

  Process Start(std::vector<std::string> environment) {
    environment.push_back("ROOT=" + server.Url());
    return Process(project.PlayerCommand({"--fps", "0"}), environment);
  }

  // What each start of the game said it ran, such as "1111 2222".
  std::string Launch(std::vector<std::string> environment) {
    const Outcome outcome = Start(std::move(environment)).Finish(60);
    // A failed script prints its message after an equals sign and quits with 1, so the reason also
    // shows up in the returned text. These are not fatal checks because the function returns a
    // value.
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    // Kept in a member because KilledUpdateTest looks for log lines in it, and the views from
    // Split point into it.
    output = outcome.out;
    std::string said;
    for (const std::string_view line : Split(output, '\n')) {
      if (line.starts_with('=')) said.append(" ").append(line.substr(1));
    }
    return std::string(Trim(said));
  }

  // Signs change with the content, so the tests compare names without them: ui-89abcdef01234567
  // becomes ui.
  static std::string Unsigned(const fs::path& path) {
    return AssetBundleFileInfo::GetUnsignedFileName(path.filename().native());
  }

  // Taking the requests also clears them, so each call reports what was fetched since the previous
  // one, over however many launches that was.
  std::vector<std::string> TakeFetched() {
    std::vector<std::string> names;
    for (const std::string& path : server.TakeRequests()) names.push_back(Unsigned(path));
    return names;
  }

  // The iterator throws if the folder does not exist, so an empty result means that the folder is
  // there with nothing in it. The order is unspecified.
  std::vector<std::string> Stored() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.Path("data/AssetBundles"))) {
      names.push_back(Unsigned(entry));
    }
    return names;
  }

  // Same is absent because it did not change, and the Remote folders because they are fetched only
  // on demand. A name that occurs twice, such as ui in two versions, does not match either.
  static auto AreTheChangedFiles() {
    return UnorderedElementsAre("files.txt", "lua_kqmain", "lua_rules", "ui", "sounds");
  }

  // The folder comes first because the project and the server are built from it, and it is
  // destroyed after them.
  TempFolder folder;
  Project project{folder};
  StaticServer server{folder.Path("published/server")};
  std::string output;
};

TEST_F(LiveUpdateTest, APatchFetchesOnlyWhatChangedAndTheGameCanReturnToItsPackage) {
  const std::string sign = "SIGN=" + Publish(2).configSign;
  EXPECT_EQ(Launch({sign}), "1111 2222");
  EXPECT_THAT(TakeFetched(), AreTheChangedFiles());
  EXPECT_EQ(Launch({sign}), "2222");

  // An empty sign takes the game back to its package: the first start still runs the patch, and
  // the restart runs version 1. The next launch has no sign at all and stays there.
  EXPECT_EQ(Launch({"SIGN="}), "2222 1111");
  EXPECT_EQ(Launch({}), "1111");
  // Covers the three launches since the last call: neither the repeated sign nor the way back
  // needs the server.
  EXPECT_THAT(TakeFetched(), IsEmpty());
  EXPECT_THAT(Stored(), IsEmpty());
}

TEST_F(LiveUpdateTest, ALuaOnlyPatchKeepsTheAssetsOfThePackageUntilTheWholeOneIsAskedFor) {
  const std::string sign = "SIGN=" + Publish(2).configSign;
  EXPECT_EQ(Launch({sign, "ONLY_LUA=1"}), "1111 2211");
  EXPECT_THAT(TakeFetched(), UnorderedElementsAre("files.txt", "lua_kqmain", "lua_rules"));
  // The sign is the same, but the patch is no longer limited to Lua, so it counts as new work. The
  // manifest and the Lua bundles are already stored and are not requested again.
  EXPECT_EQ(Launch({sign}), "2211 2222");
  EXPECT_THAT(TakeFetched(), UnorderedElementsAre("ui", "sounds"));
}

TEST_F(LiveUpdateTest, ARemoteFolderIsFetchedOnDemandAndOnce) {
  const std::string sign = "REMOTE_SIGN=" + Publish(2).remoteConfigSign;
  EXPECT_EQ(Launch({sign}), "1111 remote2");
  // The manifest has to come first, and Remote/Two is not fetched although it changed as well.
  EXPECT_THAT(TakeFetched(), ElementsAre(HasSubstr(".txt"), "remote_one"));
  EXPECT_EQ(Launch({sign}), "1111 remote2");
  EXPECT_THAT(TakeFetched(), IsEmpty());
}

TEST_F(LiveUpdateTest, APreferenceFileThatTheGameFilledStillTakesANewBuildAndAPatch) {
  EXPECT_EQ(Launch({"FILL=1"}), "1111 filled");
  const std::string preferences = folder.Path("data/preferences");
  // Opens the player's own file in this process, which is possible because Launch has waited for
  // the player to end.
  Preferences::Open(preferences);
  const std::size_t filled = Preferences::GetString("bulk").size();
  // Shows that the script really came within 1000 bytes of 16 MiB; otherwise the rest of the test
  // would prove nothing about a full file.
  EXPECT_GT(filled, (16u << 20) - 1000);

  // The new build's own keys take more room than the old one's.
  const std::string stamp(40, '2');
  // Packed before Publish, while the sources are still at version 1, so the new build starts as
  // "1111" and has a patch to take.
  Packer::Pack(folder.Path("project"), folder.Path(""), {.stamp = stamp});
  EXPECT_EQ(Launch({"SIGN=" + Publish(2).configSign}), "1111 2222");
  Preferences::Open(preferences);
  EXPECT_EQ(Preferences::GetString("Patch.BuildTimestamp"), stamp);
  // The room for the new keys was not gained by cutting the script's value.
  EXPECT_EQ(Preferences::GetString("bulk").size(), filled);
}

TEST_F(LiveUpdateTest, AFrameworkKeyWithAScriptsValueLeavesTheRoomOfTheFrameworksOwnKeys) {
  // Launch is not used here because it also demands an empty error stream. The script finds the
  // longest name by reading back its stored length, as the setter does not report a refusal.
  const Outcome filled = Start({"FILL=environment"}).Finish(60);
  EXPECT_EQ(filled.status, 0);
  EXPECT_THAT(filled.out, HasSubstr("=filled"));

  Packer::Pack(folder.Path("project"), folder.Path(""), {.stamp = std::string(40, '2')});
  const std::string sign = "SIGN=" + Publish(2).configSign;
  EXPECT_EQ(Launch({sign}), "1111 2222");
  // The applied patch was recorded despite the full file, or this launch would patch again.
  EXPECT_EQ(Launch({sign}), "2222");
}

// Under a sanitizer a launch takes several times as long.
constexpr bool IsSanitized = __has_feature(address_sanitizer) || __has_feature(thread_sanitizer);
constexpr int Seeds = IsSanitized ? 1 : 5;
// That makes up to 5 * 20 = 100 kills in a plain build and 8 under a sanitizer.
constexpr int PointsPerSeed = IsSanitized ? 8 : 20;

// The parameter is the seed of the random kill points.
class KilledUpdateTest : public LiveUpdateTest, public ::testing::WithParamInterface<int> {};
INSTANTIATE_TEST_SUITE_P(, KilledUpdateTest, ::testing::Range(0, Seeds));

// Records the log of one undisturbed update from version 2 to 3, then repeats that update from the
// same saved state, kills the player at random points and checks what the next launch makes of the
// remains.
TEST_P(KilledUpdateTest, TheNextLaunchRunsOneWholeVersionAndFinishesThePatch) {
  ASSERT_EQ(Launch({"SIGN=" + Publish(2).configSign}), "1111 2222");
  // Taken with version 2 applied and before version 3 is fetched, so each point can start there
  // without patching twice.
  fs::copy(folder.Path("data"), folder.Path("before"), fs::copy_options::recursive);
  const std::string sign = "SIGN=" + Publish(3).configSign;

  // A point is a moment shortly after one of the lines of an undisturbed update.
  ASSERT_EQ(Launch({sign}), "2222 3333");
  const auto linesIn = [](std::string_view text) { return std::ranges::count(text, '\n'); };
  // Without this text find would return npos, and the range of lines would run to the end of the
  // output.
  ASSERT_THAT(output, HasSubstr("unused files"));
  // Counts lines up to and including the one with the text: if it is in the third line, two line
  // breaks precede it and the result is 3, reached once that line is complete.
  const auto first = linesIn(output.substr(0, output.find("Start load file:"))) + 1;
  const auto last = linesIn(output.substr(0, output.find("unused files"))) + 1;
  std::mt19937 random(GetParam());

  for (int point = 0; point < PointsPerSeed && !HasFailure(); ++point) {
    fs::remove_all(folder.Path("data"));
    fs::copy(folder.Path("before"), folder.Path("data"), fs::copy_options::recursive);
    const auto line = std::uniform_int_distribution(first, last)(random);
    // The remainder is taken before the shift, so the bound is a power of two from 1 to 2048 and
    // short delays are as likely as long ones. A shift of 3 gives a bound of 8 and a delay of 0 to
    // 7 microseconds.
    const unsigned longest = 1 << random() % 12;
    const std::chrono::microseconds delay(random() % longest);

    Process player = Start({sign});
    // The check for a running player ends the wait if it stops before it has printed enough lines.
    while (player.IsRunning() && linesIn(player.Out()) < line) {
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    std::this_thread::sleep_for(delay);
    // This signal cannot be caught, so the player gets no chance to flush or tidy up.
    player.Signal(SIGKILL);
    const Outcome killed = player.Finish();

    SCOPED_TRACE("killed after:\n" + killed.out);
    const bool wasApplied = killed.out.find("applied\n") != std::string::npos;
    // Once "applied" was printed, the next launch must start with version 3. Before that both
    // results are allowed, since the patch may have been complete just before the line was
    // printed. A mix such as "2233" never is.
    EXPECT_THAT(Launch({sign}), AnyOf("3333", wasApplied ? "3333" : "2222 3333"));
    // Partial downloads and bundles left from version 2 would show up here as extra or repeated
    // names.
    EXPECT_THAT(Stored(), AreTheChangedFiles());
  }
}

}  // namespace
}  // namespace Testing
