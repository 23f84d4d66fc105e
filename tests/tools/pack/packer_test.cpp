/*
 * Packs small projects and checks what is written and what is refused, booting the player where
 * the effect shows only there. The fixture's Pack runs the packer as a program with its output in
 * `out`, while project.Pack is called from the test itself and gives back values such as the time
 * stamp. Snapshot turns a folder into a map, so whole outputs can be compared or searched. The
 * tests that loop over cases keep one project and rewrite a file of it for each case, so whatever
 * a case must not inherit is removed explicitly.
 */
#include <filesystem>
#include <map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/assets/texture.h"
#include "engine/core/text.h"
#include "engine/device/files.h"
#include "engine/reflect/data_node.h"
#include "framework/kernel/crypto/md5.h"
#include "framework/kernel/settings/kq_key_setting.h"
#include "tests/support/game_fixture.h"

namespace Testing {
namespace {

namespace fs = std::filesystem;

class PackerTest : public testing::Test {
 protected:
  // Names are relative to the subfolder, so equal trees in different places compare equal. A
  // folder is entered with an empty text, so an extra empty folder makes a difference too. The
  // subfolder must exist, because the iterator throws otherwise.
  std::map<std::string, std::string> Snapshot(std::string_view subfolder) const {
    std::map<std::string, std::string> files;
    const fs::path root = folder.Path(subfolder);
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      files[entry.path().lexically_relative(root)] =
          entry.is_directory() ? "" : Files::Read(entry.path());
    }
    return files;
  }

  // The program, the source and the output go before the options, so {"--stamp", "v 1"} becomes
  // kq-pack, source, out, --stamp, "v 1".
  Outcome Pack(const std::string& source, std::vector<std::string> options = {}) const {
    options.insert(options.begin(), {ProgramPath("kq-pack"), source, folder.Path("out")});
    return RunProgram(options);
  }

  // `project` is built from `folder`, so the folder has to be declared first: members are made in
  // this order and destroyed in reverse.
  TempFolder folder;
  Project project{folder};
};

TEST_F(PackerTest, EncipheredBundlesOpenOnlyWithTheirKey) {
  project.Write("resources/GameSettings.yaml", "_isEncrypt: true");
  ASSERT_EQ(Pack(folder.Path("project")).status, 0);
  // The bundles are already packed by now. Only the package's own settings change, so the player
  // opens them with another mask than the packer used.
  folder.Write("out/package/resources/active_config.yaml",
               DefaultActiveConfig() + "KQKeySetting: {bundleKeyMask: 1}");
  const Outcome wrongKey = RunProgram({ProgramPath("kq-player"), folder.Path("out/package"),
                                       "--data", folder.Path("data"), "--headless"});
  // The message tells that the file itself was read and that no bundle came out of it, which sets
  // a wrong key apart from a missing file.
  EXPECT_THAT(wrongKey.err, HasSubstr("Load success, but get bundle failed: [lua_kqmain]."));
  EXPECT_EQ(wrongKey.status, 1);
}

TEST_F(PackerTest, AProjectWithItsOwnSettingsOrWithoutAnyBoots) {
  project.Write("lua/LuaLib/Text/upper.lua", "return string.upper");
  project.Write("assets/UI/Main/a.txt", "a");
  project.Write("assets/Lang/Text/English/b.txt", "b");
  project.Write("assets/Dlc/One/Two/Three/c.txt", "c");
  // Each case pairs an AssetBundleSetting with the bundle names of the three assets and the answer
  // to IsPatchFileExists. With Dlc as the remote folder, Dlc/One/Two/Three/c.txt goes by two
  // levels only, from dlc_one_two_three to dlc_one_two. With Lang as the variants folder, the last
  // level becomes a suffix, lang_text.english.
  const std::pair<std::string, std::string> cases[] = {
      {"{}", "ui_main lang_text_english dlc_one_two_three true"},
      {"{atlasFolder: Sheets, remoteAssetsFolder: Dlc}",
       "ui_main lang_text_english dlc_one_two true"},
      // Merged by both programs, the earlier mapping first.
      {"{<<: [{atlasFolder: Sheets}, {remoteAssetsFolder: Dlc, atlasFolder: Other}]}",
       "ui_main lang_text_english dlc_one_two true"},
      {"{assetBundleFolder: data/ab/, assetBundleFiles: index, assetBundleRemoteFiles: dlc.v1.lst, "
       "assetBundleBuildInfo: build-info, bundleManifestName: Android, luaBundlePrefix: lua, "
       "remoteBundlePrefix: dlc, remoteAssetsFolder: Dlc/, variantsFolder: Lang/, "
       "packedRemoteBundlePrefix: [dlc_one], localRemoteBundle: }",
       "ui_main lang_text.english dlc_one_two false"},
  };
  const std::string config = DefaultActiveConfig();
  for (const auto& [setting, expected] : cases) {
    // The default text is cut where AssetBundleSetting begins and the case's mapping is put there,
    // so any record after that point goes as well.
    project.Write(
        "resources/active_config.yaml",
        config.substr(0, config.find("AssetBundleSetting:")) + "AssetBundleSetting: " + setting);
    const Outcome outcome = project.Play(R"lua(
      function main()
        local paths = {"UI/Main/a.txt", "Lang/Text/English/b.txt", "Dlc/One/Two/Three/c.txt"}
        AssetManager.Instance:LoadAsset(paths, TextAsset, function(assets)
          local text = require("LuaLib/Text/upper")(assets[1].text .. assets[2].text .. assets[3].text)
          for _, path in ipairs(paths) do text = text .. " " .. AssetManager.GetBundleNameByPath(path) end
          print(text .. " " .. tostring(PatchManager.Instance:IsPatchFileExists("Dlc/One/Two/Three")))
          Application.Quit(0)
        end)
      end
    )lua",
                                         {"--frames", "10000"});
    // "ABC" shows that the three assets came in the order of their paths and that the packed
    // module ran, since it is "a", "b" and "c" through string.upper. The line breaks on both sides
    // demand the whole line, so a longer name or a wrong last word does not pass.
    EXPECT_THAT(outcome.out, HasSubstr("\nABC " + expected + "\n")) << setting;
    EXPECT_EQ(outcome.err, "") << setting;
  }
}

// The first half packs one project by both ways and expects equal trees. The second half changes
// one text and expects new names only for its bundle and for the list of files.
TEST_F(PackerTest, TheSameInputGivesTheSameBytesAndAChangeTouchesOnlyItsBundle) {
  project.Write("assets/UI/a.txt", "one");
  project.Write("assets/Atlas/Icons/a.png", Make<Texture>(3, 3)->EncodeToPNG());
  const auto first = project.Pack("first");
  ASSERT_EQ(Pack(folder.Path("project")).status, 0);
  // Compared as a bool, so a failure does not print every bundle in full.
  EXPECT_TRUE(Snapshot("first") == Snapshot("out"));

  project.Write("assets/UI/a.txt", "two");
  const auto second = project.Pack("out");
  EXPECT_NE(second.timeStamp, first.timeStamp);
  auto changed = Snapshot("out/server/AssetBundles/Android");
  for (const auto& [name, bytes] : changed) {
    // A file's name carries the 16 hex digits from position 8 of the MD5 of its bytes, so a name
    // that stays the same stands for the same content.
    EXPECT_THAT(name, HasSubstr("-" + Md5::HexOf(bytes).substr(8, 16)));
  }
  // What both runs have in common is erased, which leaves the files that the change brought. The
  // atlas is not among them, as its picture was not touched.
  for (const auto& [name, bytes] : Snapshot("first/server/AssetBundles/Android"))
    changed.erase(name);
  EXPECT_THAT(changed, ElementsAre(testing::Key("files-" + second.configSign + ".txt"),
                                   testing::Key(testing::StartsWith("ui-"))));
}

// The manifest is followed from name to name: release.json names it, the package's
// ConfigManifest.txt repeats that name as config_md5, and the manifest maps item.bytes to the name
// under which its bytes are stored. Both roots must hold the manifest and the stored file.
TEST_F(PackerTest, ConfigurationsGoToBothThePackageAndTheServer) {
  project.Write("config/item.bytes", "sword");
  ASSERT_EQ(Pack(folder.Path("project"), {"--stamp", "v 1", "--platform", "iOS"}).status, 0);
  const auto files = Snapshot("out");
  const auto release = nlohmann::json::parse(files.at("release.json"));
  EXPECT_EQ(release["timeStamp"], "v 1");
  EXPECT_TRUE(files.contains("server/AssetBundles/iOS"));

  const std::string manifestName = release["configManifest"];
  const auto origin =
      nlohmann::json::parse(files.at("package/streaming/Config/ConfigManifest.txt"));
  EXPECT_EQ(origin["config_md5"], manifestName);
  for (const std::string root : {"server/Config/", "package/streaming/Config/"}) {
    const std::string stored = nlohmann::json::parse(files.at(root + manifestName))["item.bytes"];
    EXPECT_EQ(origin["item.bytes"], stored);
    EXPECT_EQ(files.at(root + stored), "sword");
  }
}

// What a setting can read of a document, and nothing of how it was written.
std::string Readable(const DataNode& node) {
  // Each text stands behind its length, as in "4:icon", so characters cannot move from one field
  // to the next and still give the same result. The items follow in their order, so records that
  // change places count as a difference.
  std::string text =
      fmt::format("{}:{} {} {}:{} {}:{} [", node.key.size(), node.key, static_cast<int>(node.kind),
                  node.tag.size(), node.tag, node.text.size(), node.text);
  for (const DataNode& item : node.items) text += Readable(item);
  return text + ']';
}

// The word "secret" stands only in what must not be shipped: the two build-only records, comments
// and a later document. Each document is played to show that the game still boots, every file of
// the package is searched for the word, and the shipped settings must read the same as the source
// without those two records.
TEST_F(PackerTest, ThePackageHoldsOnlyTheRecordsThatTheGameCanRead) {
  const std::string config = DefaultActiveConfig();
  const std::string android =
      "KQPlayerSettingAndroid:\n"
      "  keystorePass: secret-1\n"
      "\n"
      "# keyAliasPass: secret-2\n"
      "  keyAliasPass: secret-3\n";
  const std::string resolution =
      "designResolution: [1080, 1920], fullScreenTargetResolution: [1080, 2340]";
  // Texts that must not turn into numbers, nulls or other texts, a tag, and a key too long to stand
  // on the line of its value.
  const std::string own =
      "GameOwnSetting:\n"
      "  hex: 0x5A\n  real: 1.0\n  word: yes\n  zeros: 007\n  none:\n  tilde: ~\n"
      "  quoted: [\"null\", '~', \"\", \"0x5A\", '  padded ', \"tab\\there\", \"\\x01\\u00e9\"]\n"
      "  lines: |\n    two\n    lines\n\n  folded: >\n    one\n    line\n"
      "  icon: !asset UI/Main/Title.png\n  odd: !<!x[y,z]> v\n  \"quote\\\"d: key\": 'it''s'\n"
      "KQKeySetting: {databasePassword: \"0123\", packetKey: '5', bundleKeyMask: \"90\"}\n"
      "? " +
      std::string(1100, 'k') + "\n: a long key\n";
  const std::string documents[] = {
      config,
      "# Signing\n" + android + config + "KQPlayerSettingIOS: {teamId: secret-4}\n",
      "{DODuzuvozavSetting: {" + resolution +
          "}, KQPlayerSettingIOS: {teamId: secret-4}, AssetBundleSetting: {atlasFolder: Icons}}",
      // An anchor shared by the build-only records, and two that kept records name again after
      // them.
      "KQPlayerSettingAndroid: {keystorePass: &pass secret-1}\n"
      "KQPlayerSettingIOS: {teamId: *pass, signatureName: &atlas Icons}\n"
      "AssetBundleSetting: {atlasFolder: &atlas Icons}\n"
      "DODuzuvozavSetting: {" +
          resolution + ", luaDir: *atlas, kqLuaDir: &pass lua}\nKQDZRSetting: {AppId: *pass}\n",
      // An anchor of a kept record that a build-only one uses.
      "AssetBundleSetting: {atlasFolder: &atlas Icons}\n"
      "KQPlayerSettingIOS: {teamId: secret-4, signatureName: *atlas}\n"
      "DODuzuvozavSetting: {" +
          resolution + ", luaDir: *atlas}\n",
      R"({"DODuzuvozavSetting": {"designResolution": [1080, 1920], )"
      R"("fullScreenTargetResolution": ["1080", "2340"]}, "AssetBundleSetting": {}})",
      config + own,
      // A record commented out at the margin, a comment after a kept line, a later document.
      "#KQPlayerSettingAndroid:\n#  keystorePass: secret-5\n" + config,
      config + "KQTextEffectSetting: {}  # keyAliasPass: secret-6\n",
      config + "---\nKQPlayerSettingAndroid: {keystorePass: secret-7}\n",
  };
  for (const std::string& document : documents) {
    project.Write("resources/active_config.yaml", document);
    // Play also packs, and it leaves the package that is searched below.
    const Outcome outcome = project.Play("function main() Application.Quit(0) end");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    for (const auto& [name, bytes] : Snapshot("package")) {
      EXPECT_THAT(bytes, Not(HasSubstr("secret"))) << name;
    }
    DataNode records = DataNode::ParseYaml(document, "source");
    // Removed from the parsed tree and not from the text, so the expected side does not depend on
    // how the packer cuts its document.
    records.Remove("KQPlayerSettingAndroid");
    records.Remove("KQPlayerSettingIOS");
    const std::string shipped = Files::Read(folder.Path("package/resources/active_config.yaml"));
    EXPECT_EQ(Readable(DataNode::ParseYaml(shipped, "package")), Readable(records)) << shipped;
  }
}

// The reader copies an aliased node where the alias stands, so dropping the build-only records
// would leave behind what a kept record takes from them.
TEST_F(PackerTest, NoAliasTakesABuildOnlyRecordIntoThePackage) {
  const std::string config = DefaultActiveConfig();
  // The number of lines in the default settings. What is appended starts on line below + 1, so in
  // the first case the Android record stands there and the alias that takes from it on below + 2.
  const int below = static_cast<int>(std::ranges::count(config, '\n'));
  const std::string android =
      config + "KQPlayerSettingAndroid: &android {keystorePass: &pass secret-1}\n";
  // The document, the line of the alias and the record that it takes from.
  const std::tuple<std::string, int, std::string> cases[] = {
      {android + "KQDZRSetting: {AppId: *pass}\n", below + 2, "KQPlayerSettingAndroid"},
      {android + "KQTextEffectSetting: {<<: *android}\n", below + 2, "KQPlayerSettingAndroid"},
      {android + "KQTextEffectSetting: *android\n", below + 2, "KQPlayerSettingAndroid"},
      {android + "GameOwnSetting:\n  list: [one, [two, *pass]]\n", below + 3,
       "KQPlayerSettingAndroid"},
      {android + "GameOwnSetting:\n  *pass : key\n", below + 3, "KQPlayerSettingAndroid"},
      {android + "*pass : {}\n", below + 2, "KQPlayerSettingAndroid"},
      {config + "KQPlayerSettingAndroid:\n  ? &key secret-1\n  : value\nGameOwnSetting: [*key]\n",
       below + 4, "KQPlayerSettingAndroid"},
      {config + "KQPlayerSettingIOS: {teamId: secret-4, signatureName: &atlas Icons}\n"
                "GameOwnSetting: {atlasFolder: *atlas}\n",
       below + 2, "KQPlayerSettingIOS"},
      {"{AssetBundleSetting: {}, 'KQPlayerSettingIOS': {teamId: [&team secret-4]},\n"
       "\"GameOwnSetting\": {team: *team}}\n",
       2, "KQPlayerSettingIOS"},
      // A merge at the top level may hold a record that is left out.
      {config + "<<: {KQPlayerSettingAndroid: {keystorePass: &pass secret-1}}\n"
                "KQDZRSetting: {AppId: *pass}\n",
       below + 2, "<<"},
      // A record whose name is an alias is that record all the same.
      {config + "GameOwnSetting: {name: &rec KQPlayerSettingAndroid}\n"
                "*rec : {keystorePass: &pass secret-1}\nKQDZRSetting: {AppId: *pass}\n",
       below + 3, "KQPlayerSettingAndroid"},
      // An alias names the latest anchor of its name.
      {config + "GameOwnSetting: {name: &pass own}\n" + android.substr(config.size()) +
           "KQDZRSetting: {AppId: *pass}\n",
       below + 3, "KQPlayerSettingAndroid"},
  };
  // The error must give the line of the alias and the name of the record it takes from, but not
  // the value, since the message would otherwise show what the refusal keeps back.
  for (const auto& [document, line, record] : cases) {
    project.Write("resources/active_config.yaml", document);
    const Outcome outcome = Pack(folder.Path("project"));
    EXPECT_EQ(outcome.status, 1) << document;
    EXPECT_THAT(outcome.err,
                testing::AllOf(HasSubstr(fmt::format("active_config.yaml: line {}: ", line)),
                               HasSubstr(record), Not(HasSubstr("secret"))))
        << document;
    // A refusal may leave no output folder, and Snapshot would throw on a missing one.
    if (!fs::exists(folder.Path("out"))) continue;
    for (const auto& [name, bytes] : Snapshot("out")) {
      EXPECT_THAT(bytes, Not(HasSubstr("secret"))) << name;
    }
  }
}

TEST_F(PackerTest, AliasesThatCopyTooMuchAreRefusedByThePackerAndByThePlayer) {
  const std::string config = DefaultActiveConfig();
  const int below = static_cast<int>(std::ranges::count(config, '\n'));
  // The appended text puts GameOwnSetting on line below + 1, the anchor on below + 2 and `list` on
  // below + 3, so alias number n stands on below + 3 + n. The anchored text is 64 KiB long.
  const auto aliases = [&config](int count) {
    std::string text =
        config + "GameOwnSetting:\n  big: &big " + std::string(64 << 10, 'x') + "\n  list:\n";
    for (int i = 0; i < count; ++i) text += "    - *big\n";
    return text;
  };
  // A shared anchor packs and boots.
  project.Write("resources/active_config.yaml", aliases(100));
  // 100 aliases and the anchor's own copy make 101 times 64 KiB, about 6.3 MiB, which is under the
  // limit.
  EXPECT_EQ(project.Play("function main() Application.Quit(0) end").status, 0);

  // The anchor keeps a copy of its node, and the 128th alias passes 8 MiB with it.
  const std::string refusal = fmt::format(
      "active_config.yaml: line {}: the anchors and aliases copy more than 8 MiB", below + 3 + 128);
  project.Write("resources/active_config.yaml", aliases(2000));
  const Outcome packed = Pack(folder.Path("project"));
  EXPECT_EQ(packed.status, 1);
  EXPECT_THAT(packed.err, HasSubstr(refusal));
  // The earlier Play put its result in `package`, so `out` would exist here only if the refused
  // run had made it.
  EXPECT_FALSE(fs::exists(folder.Path("out")));

  // Written straight into the package left by that Play, past the packer, so the player has to
  // refuse it by itself. It ends with status 2, where the packer gives 1.
  folder.Write("package/resources/active_config.yaml", aliases(20'000));
  const Outcome played = RunProgram(project.PlayerCommand());
  EXPECT_EQ(played.status, 2);
  EXPECT_THAT(played.err, HasSubstr(refusal));
}

// A key counts as left alone by its value, not by whether it is written down: the second case
// spells out the built-in material with other spacing and is still warned of it. Its password is
// missing, so that is named too. Outside Release nothing is warned of.
TEST_F(PackerTest, AGameForReleaseIsWarnedOfEachKeyThatItLeavesAtItsBuiltInValue) {
  // The built-in values are read from a fresh setting, so the test follows them when they change.
  const auto builtIn = Make<KQKeySetting>();
  const std::vector<std::string> all = {"databasePassword", "packetKey", "bundleKeyMaterial",
                                        "bundleKeyMask"};
  const std::string own =
      "KQKeySetting: {databasePassword: own-password, packetKey: OwnPacketKey16ch, "
      "bundleKeyMaterial: '1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16', bundleKeyMask: 7}\n";
  const std::tuple<std::string, std::string, std::vector<std::string>> cases[] = {
      {"Release", "", all},
      {"Release",
       fmt::format("KQKeySetting: {{packetKey: OwnPacketKey16ch, bundleKeyMask: 7, "
                   "bundleKeyMaterial: '{}'}}\n",
                   fmt::join(Engine::Split(builtIn->bundleKeyMaterial, ','), ", ")),
       {"databasePassword", "bundleKeyMaterial"}},
      {"Release", own, {}},
      {"Beta", "", {}},
  };
  for (const auto& [environment, keys, warned] : cases) {
    project.Write("resources/GameSettings.yaml", "_environmentName: " + environment);
    project.Write("resources/active_config.yaml", DefaultActiveConfig() + keys);
    // Without this, the output of the case before could satisfy the check that the package exists.
    fs::remove_all(folder.Path("out"));
    const Outcome outcome = Pack(folder.Path("project"));
    EXPECT_EQ(outcome.status, 0) << keys;
    EXPECT_TRUE(fs::exists(folder.Path("out/package/resources/active_config.yaml")));
    for (const std::string& name : all) {
      // Tested in both directions: a key that should be warned of must be named, and any other
      // must not be.
      const bool isNamed = outcome.err.find("KQKeySetting." + name) != std::string::npos;
      EXPECT_EQ(isNamed, std::ranges::find(warned, name) != warned.end()) << name << " " << keys;
    }
    if (warned.empty()) EXPECT_EQ(outcome.err, "");
    // The warnings may name keys but not show values, neither the built-in ones nor one that the
    // project sets itself.
    for (const std::string& value : {builtIn->databasePassword, builtIn->packetKey,
                                     builtIn->bundleKeyMaterial, std::string("OwnPacketKey16ch")}) {
      EXPECT_THAT(outcome.err, testing::Not(HasSubstr(value)));
    }
  }
}

// A valid project is packed first, and then each case adds one file that makes the packer refuse.
// The two files written here are fine alone; the first two cases bring the files that clash with
// them.
TEST_F(PackerTest, ARefusalNamesTheFileAndLeavesTheOutputAsItWas) {
  project.Write("assets/Remote/A/B/C/same.txt", "");
  project.Write("lua/Game/UI/Login.lua", "");
  project.Pack("out");
  const auto before = Snapshot("out");

  const std::array<std::string, 3> cases[] = {
      {"assets/Remote/A/B/D/same.txt", "", "an asset of the same name"},
      {"lua/Other/UI_Login.lua", "", "could not tell it from lua/Game/UI/Login.lua"},
      {"assets/My-UI/a.txt", "", "the bundle name 'my-ui'"},
      {"assets/Lua/Game/a.txt", "", "would be taken for scripts"},
      {"assets/Variants/a.txt", "", "<variant>"},
      {"lua/Game/bad.lua", "\nif then", "bad.lua:2:"},
      {"assets/UI/a.view", "components: [A: {b: !asset UI/b.png}]", "no asset 'UI/b.png'"},
      {"assets/Atlas/Icons/a.png", "text", "not a PNG"},
  };
  for (const auto& [file, bytes, reason] : cases) {
    project.Write(file, bytes);
    const Outcome outcome = Pack(folder.Path("project"));
    EXPECT_EQ(outcome.status, 1) << file;
    EXPECT_THAT(outcome.err, testing::AllOf(HasSubstr(file), HasSubstr(reason)));
    // The refusal must come without touching the output of the earlier pack, down to its bytes and
    // folders.
    EXPECT_TRUE(Snapshot("out") == before) << file;
    // The same refusal from within the test must raise an error, and with no output there before,
    // it must not leave a folder behind.
    EXPECT_NE(ErrorFrom([&] { project.Pack("fresh"); }), "");
    EXPECT_FALSE(fs::exists(folder.Path("fresh")));
    // The bad file goes before the next case, which would otherwise be refused for this one's
    // reason.
    fs::remove(folder.Path("project/" + file));
  }
}

}  // namespace
}  // namespace Testing
