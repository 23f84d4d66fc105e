/*
 * Checks which copy of a bundle the patch start-up serves, the packaged or the downloaded one, and
 * which downloaded files it deletes. The number that WriteVersion puts into the script and some
 * assets tells the copies apart. A test stages files and preferences as an update would leave them
 * and then starts the game again, in its own process with RestartGame or in a separate player with
 * LaunchAgain. The staging has to come first, because the start-up decides by the preferences it
 * finds.
 */
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/text.h"
#include "engine/device/files.h"
#include "engine/device/preferences.h"
#include "framework/content/patch/patch_manager.h"
#include "tests/support/game_fixture.h"

namespace Testing {
namespace {

namespace fs = std::filesystem;

class PatchStartUpTest : public GameTest {
 protected:
  // Same and Remote/Packed keep their text in every version, so a later pack finds them unchanged.
  // Remote/Far is in neither of the two lists added to the config, and the package lacks it.
  PatchStartUpTest() {
    project.Write("resources/active_config.yaml",
                  DefaultActiveConfig() +
                      "  localRemoteBundle: [remote_local]\n"
                      "  packedRemoteBundlePrefix: [remote_pack]\n");
    project.Write("assets/Same/a.txt", "same");
    project.Write("assets/Remote/Packed/a.txt", "same");
    WriteVersion(1);
  }

  void WriteVersion(int version) {
    project.WriteMain(
        fmt::format("version = {} function main() end function DestroyGame() end", version));
    for (const char* name : {"UI", "Remote/Local", "Remote/Far"}) {
      project.Write(fmt::format("assets/{}/a.txt", name), std::to_string(version));
    }
  }

  // Leaves the files and the preferences as an applied update does.
  Packer::Release Apply(int version) {
    WriteVersion(version);
    const Packer::Release release = project.Pack("patch");
    // Files of an earlier Apply stay beside the new ones, since the copy merges the trees. After
    // Apply(2) and Apply(3) the folder holds two ui- files.
    fs::copy(folder.Path("patch/server/AssetBundles/Android"), downloads,
             fs::copy_options::overwrite_existing | fs::copy_options::recursive);
    // The applied manifest is found by this sign: its file is named files- plus the sign plus
    // .txt.
    Preferences::SetString("Patch.ConfigSign", release.configSign);
    Preferences::SetString("Patch.RemoteConfigSign", release.remoteConfigSign);
    Preferences::SetInt("Patch.DeleteUnusedFiles", 1);
    return release;
  }

  static bool IsFromPackage(const std::string& bundle) {
    return PatchManager::Instance()->GetFileLocalURL(bundle).find("/package/") != std::string::npos;
  }

  // Looks at the top level of the folder. The dash in a prefix such as ui- ends the bundle's name,
  // so a longer name beginning with ui is not counted.
  int CountDownloads(std::string_view prefix) const {
    return std::ranges::count_if(fs::directory_iterator(downloads), [&](const auto& entry) {
      return entry.path().filename().native().starts_with(prefix);
    });
  }

  // The next launch, in a process of its own.
  Outcome LaunchAgain() {
    // The player reads the preferences from disk, so values held in this process's memory must be
    // written out first.
    Preferences::Save();
    return RunProgram(project.PlayerCommand({"--fps", "0", "--frames", "100"}));
  }

  const std::string downloads = folder.Path("data/AssetBundles");
};

TEST_F(PatchStartUpTest, ThePackageServesAllButTheRemoteBundlesThatItLacks) {
  Lua(R"(
    local patch = PatchManager.Instance
    assert(patch:IsPatchFileExists("UI") and not patch:IsPatchFileExists("None"))
    assert(patch:IsRemoteFileDownloaded("Remote/Local") and patch:IsRemoteFileDownloaded("Remote/Packed/"))
    assert(patch:IsFileExistsInManifest("remote_far") and not patch:IsRemoteFileDownloaded("Remote/Far"))
    equal(table.concat(patch:GetExistsPathIn({"Remote/Far", "None", "UI"}), " "), "Remote/Far UI")
  )");
  const std::string stamp =
      nlohmann::json::parse(Files::Read(folder.Path("release.json")))["timeStamp"];
  ASSERT_NE(stamp, "");
  Lua(fmt::format(R"(
    equal(PatchManager.Instance:GetBuildTimestamp(), "{0}")
    equal(Preferences.GetString("Patch.BuildTimestamp"), "{0}")
  )",
                  stamp));
  const auto& patch = PatchManager::Instance();
  EXPECT_EQ(patch->GetFullRootURL("http://a"), "http://a/AssetBundles/Android/");
  EXPECT_EQ(patch->GetFullRootURL("http://a/"), "http://a/AssetBundles/Android/");
  // An unknown name comes back unchanged and logs an error.
  EXPECT_EQ(patch->GetFileLocalURL("none"), "none");
  EXPECT_THAT(TakeErrors(), HasSubstr("Get file localURL failed. FileName: none"));
}

TEST_F(PatchStartUpTest, AnAppliedUpdateServesWhatChangedAndItsPredecessorIsCleanedUp) {
  Apply(2);
  const Packer::Release third = Apply(3);
  Preferences::SetString("PatchUpdateInfo.ConfigSign", "0123456789abcdef");
  RestartGame();
  Lua("equal(version, 3)");
  EXPECT_EQ(CountDownloads("ui-"), 2) << "nothing goes while an update is pending";

  Preferences::SetString("PatchUpdateInfo.ConfigSign", "");
  RestartGame();
  EXPECT_EQ(CountDownloads("ui-"), 1);
  EXPECT_EQ(CountDownloads("files-"), 1);
  EXPECT_THAT(Files::Read(folder.Path("data/preferences")), HasSubstr(third.configSign));
  // The asset behind remote_local changed with each version and is still expected from the
  // package; the other two did not change.
  for (const char* name : {"same", "remote_local", "remote_packed"})
    EXPECT_TRUE(IsFromPackage(name));
  for (const char* name : {"ui", "lua_kqmain", "remote_far"}) EXPECT_FALSE(IsFromPackage(name));
}

TEST_F(PatchStartUpTest, ADamagedAppliedManifestGivesWayToThePackage) {
  for (const char* text : {"", "<html>", "ui|0123456789abcdef0123456789abcdef|1\n"}) {
    // Apply runs while the argument is built, so the damaged text overwrites the manifest just
    // copied. Each pass applies again because the start-up before it dropped the sign.
    Files::Write(downloads + "/files-" + Apply(2).configSign + ".txt", text);
    RestartGame();
    Lua("equal(version, 1)");
    EXPECT_THAT(TakeErrors(), HasSubstr("data/AssetBundles/files-"));
    EXPECT_FALSE(Preferences::HasKey("Patch.ConfigSign"));
  }
  // A sign with no manifest file behind it is dropped as well.
  Preferences::SetString("Patch.ConfigSign", "ffffffffffffffff");
  RestartGame();
  EXPECT_FALSE(Preferences::HasKey("Patch.ConfigSign"));
}

TEST_F(PatchStartUpTest, ALuaOnlyPatchLeavesTheAssetsAndANewBuildDropsIt) {
  Apply(2);
  Preferences::SetInt("Patch.OnlyUpdateLua", 1);
  EXPECT_EQ(LaunchAgain().err, "");
  EXPECT_EQ(CountDownloads("lua_kqmain-"), 1);
  EXPECT_EQ(CountDownloads("ui-"), 0);

  WriteVersion(3);
  // Puts a new build in the package; the launch notices it by its stamp and drops the older patch,
  // script and manifest alike.
  project.Install();
  EXPECT_THAT(LaunchAgain().out, HasSubstr("Got new build TimeStamp."));
  EXPECT_EQ(CountDownloads("lua_kqmain-") + CountDownloads("files-"), 0);
}

TEST_F(PatchStartUpTest, ANewBuildStoresItsStampInTheRoomThatItsResetFrees) {
  // As an earlier build could, with a target of any length.
  Preferences::SetString("Patch.BuildTimestamp", "");
  // The filler sits under a key that the reset clears. Storing the new stamp before that reset
  // would find the preferences full.
  FillPreferences("PatchUpdateInfo.ConfigSign");
  RestartGame();
  EXPECT_EQ(Preferences::GetString("Patch.BuildTimestamp"),
            PatchManager::Instance()->GetBuildTimestamp());
  EXPECT_EQ(Preferences::GetString("PatchUpdateInfo.ConfigSign"), "");
}

TEST_F(PatchStartUpTest, ANewBuildDeletesNothingThroughALinkedFolder) {
  project.Write("resources/active_config.yaml",
                ReplaceAll(DefaultActiveConfig(), "useChunkBasedCompression: true",
                           "useChunkBasedCompression: false"));
  // What the start-up would delete if each folder were its own.
  const std::string unused[] = {
      folder.Write("outside/AssetBundles/ui-0123456789abcdef.bundle", "x"),
      folder.Write("outside/AssetBundles/.0-1.kq-partial", "x"),
      folder.Write("outside/BundleCache/gone/0123", "x"),
      folder.Write("outside/Config/.0-1.kq-partial", "x")};
  for (const char* name : {"AssetBundles", "BundleCache", "Config"}) {
    fs::remove_all(folder.Path("data/") += name);
    fs::create_directory_symlink(folder.Path("outside/") += name, folder.Path("data/") += name);
  }
  project.Install();
  const Outcome outcome = LaunchAgain();
  EXPECT_THAT(outcome.out, HasSubstr("Got new build TimeStamp."));
  EXPECT_THAT(outcome.err, HasSubstr("The clean-up leaves out a folder reached through a link: " +
                                     folder.Path("data/BundleCache")));
  for (const std::string& file : unused) EXPECT_TRUE(Files::Exists(file)) << file;
}

TEST_F(PatchStartUpTest, AMalformedManifestInThePackageFailsTheLaunchByName) {
  // The manifest's name carries the build's sign, so it is known after the install, and the damage
  // has to follow the install too. Unlike a damaged download, this one has nothing to fall back
  // on: the launch ends with status 1.
  const std::string name = "files-" + project.Install().configSign + ".txt";
  folder.Write("package/streaming/AssetBundles/" + name, "<html>");
  const Outcome outcome = LaunchAgain();
  EXPECT_EQ(outcome.status, 1);
  EXPECT_THAT(outcome.err, HasSubstr(name + ": line 1"));
}

}  // namespace
}  // namespace Testing
