#include <filesystem>

#include <sys/stat.h>

#include "engine/device/device_profile.h"
#include "engine/device/files.h"
#include "engine/device/handheld.h"
#include "engine/device/java/java_stand_in.h"
#include "engine/device/preferences.h"
#include "framework/kernel/device/native_utility.h"
#include "framework/kernel/device/performance.h"
#include "framework/kernel/game_settings/game_settings.h"
#include "framework/kernel/hosting/scene_reference.h"
#include "framework/kernel/logging/kq_log_level.h"
#include "framework/kernel/utils/enum_extensions.h"
#include "framework/kernel/utils/kq_file_utils.h"
#include "framework/kernel/utils/kq_string_utils.h"
#include "framework/kernel/utils/kq_time_utils.h"
#include "tests/support/kernel_fixture.h"
#include "tests/support/script_fixture.h"

namespace Testing {
namespace {

using namespace KQFileUtils;
using namespace KQStringUtils;

TEST_F(KernelTest, MovingAndCopyingNeverLoseData) {
  const std::string file = folder.Write("a/sub/f", "new");
  const std::string a = folder.Path("a"), b = folder.Path("b");
  // These three calls name their own source as the target, the first by a different spelling.
  // Clearing the target before moving or copying would destroy the one copy.
  MoveFile(file, folder.Path("a/sub/../sub/f"));
  CopyFile(file, file);
  MoveDirectory(a, a);
  // These must be refused before anything is touched: the target contains the source, equals it in
  // replace mode, or lies inside it, where a copy would meet its own output.
  EXPECT_NE(ErrorFrom([&] { MoveDirectory(a + "/sub", a); }), "");
  EXPECT_NE(ErrorFrom([&] { CopyDirectory(a, a, CopyMode::REPLACE, true, false); }), "");
  EXPECT_NE(ErrorFrom([&] { CopyDirectory(a, a + "/in", CopyMode::MERGE, true, true); }), "");
  EXPECT_EQ(Files::Read(file), "new");

  const std::string old = folder.Write("b/sub/f", "old"), extra = folder.Write("b/extra", "");
  // A missing source raises nothing and must leave the existing target as it was.
  MoveFile(folder.Path("missing"), old);
  EXPECT_NE(ErrorFrom([&] { MoveFile(file, b); }), "");
  EXPECT_NE(ErrorFrom([&] { CopyFile(file, b); }), "");
  const std::string pipe = folder.Path("pipe");
  // Opening a FIFO for writing waits for a reader, so a copy that simply opened its target could
  // hang. The refusal must also leave the pipe in place.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_THAT(ErrorFrom([&] { MoveFile(file, pipe); }), HasSubstr("is a FIFO"));
  EXPECT_THAT(ErrorFrom([&] { CopyFile(file, pipe); }), HasSubstr("is a FIFO"));
  EXPECT_TRUE(std::filesystem::is_fifo(pipe));
  EXPECT_THAT(ErrorFrom([&] { CopyDirectory(a, b, CopyMode::MERGE, false, true); }),
              HasSubstr("exists"));
  EXPECT_EQ(Files::Read(old), "old");
  // Merging overwrites sub/f and keeps extra, which the source lacks. Replacing removes extra, and
  // it succeeds with the overwrite flag off, the setting that stopped the merge above at an
  // existing file.
  CopyDirectory(a, b, CopyMode::MERGE, true, true);
  EXPECT_EQ(Files::Read(old), "new");
  EXPECT_TRUE(Files::Exists(extra));
  CopyDirectory(a, b, CopyMode::REPLACE, false, true);
  EXPECT_FALSE(Files::Exists(extra));
  MoveDirectory(b, folder.Path("x/y"));
  EXPECT_EQ(ReadAllBytesIfExists(folder.Path("x/y/sub/f")), "new");
  ClearDirectory(a);
  EXPECT_FALSE(ReadAllBytesIfExists(file));
}

TEST_F(KernelTest, TextFilesAndPaths) {
  const std::string path = folder.Path("new/text");
  // Runs from 0 to Utf32BE, so it relies on that being the last enumerator. The text mixes
  // characters of one, two and four UTF-8 bytes, the last a surrogate pair in UTF-16. The reader
  // is not told the encoding and must work it out from the file.
  for (int encoding = 0; encoding <= static_cast<int>(TextEncoding::Utf32BE); ++encoding) {
    WriteAllText(path, "aé😀", static_cast<TextEncoding>(encoding));
    EXPECT_EQ(ReadAllTextIfExists(path), "aé😀");
  }
  WriteAllBytes(path + "/below", "x");
  EXPECT_THAT(TakeErrors(), HasSubstr("new/text"));
  EXPECT_EQ(GetRelativePath(folder.Path("new"), folder.Path("new/a b/c")), "a b/c");
  // The base is a file here, so its folder counts: from new, one step up reaches other. In the
  // check above the base is a folder and counts itself.
  EXPECT_EQ(GetRelativePath(path, folder.Path("other")), "../other");
  EXPECT_THAT(ErrorFrom([&] { GetRelativePath(path, ""); }), HasSubstr("path"));
}

TEST_F(KernelTest, StringsTimesAndEnumerations) {
  std::string padded;
  // In these cases LowerCamelCasePrefix lowers the leading run of capitals except its last: HTTPR
  // becomes httpR, URL becomes urL. AppendFixedWidth pads with whole units: ab needs 3 more to
  // reach 5, so two units of xy make the result 6 wide. INVALID is described by its bare name, and
  // MAX_LEVEL shares its value with ERROR, which is the name returned.
  const std::pair<std::string, const char*> cases[] = {
      {CamelCaseToUnderscore("MainÉcran"), "Main_Écran"},
      {UpperFirstLetter("élan"), "Élan"},
      {LowerCamelCasePrefix("HTTPRequest"), "httpRequest"},
      {LowerCamelCasePrefix("URL"), "urL"},
      {LowerCamelCasePrefix("UIs"), "uIs"},
      {ReplaceSurffix("a.lua", ".lua", ".txt"), "a.txt"},
      {ByteArrayToHexString("\x05\xff"), "[0x5,0xff]"},
      {GetWildcardRegexString("a*.tx?"), R"(a.*\.tx.?$)"},
      {StringBuilderExtensions::AppendFixedWidth(padded, "ab", 5, true, "xy"), "xyxyab"},
      {*EnumExtensions::GetDescription(KQLogLevel::WARN), "Warning"},
      {*EnumExtensions::GetDescription(KQLogLevel::INVALID), "INVALID"},
      {*EnumExtensions::GetName(KQLogLevel::MAX_LEVEL), "ERROR"},
  };
  for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
  EXPECT_FALSE(EnumExtensions::GetName(static_cast<KQLogLevel>(42)));
  EXPECT_FALSE(SceneReference{.buildIndex = -1}.IsInBuild());
  EXPECT_TRUE(SceneReference{}.IsInBuild());
  // The pattern is anchored at its end but not at its start, so the leading x is no obstacle. The
  // flag makes the match ignore case.
  EXPECT_TRUE(GetWildcardRegex("a*.txt", true).IsMatch("xA1.TXT"));
  EXPECT_FALSE(GetWildcardRegex("a*.txt", false).IsMatch("A1.txt"));
  EXPECT_THAT(ErrorFrom([] { EnumExtensions::GetDescriptions<KQLogLevel>(); }),
              HasSubstr("duplicate"));

  using namespace KQTimeUtils;
  // The product, 1999.9 milliseconds, is cut and not rounded.
  EXPECT_EQ(MsOfSeconds(1.9999), 1999);
  // A time before 1970 converts back when the second argument allows it; by default it raises, as
  // the next check shows.
  EXPECT_EQ(DateTimeToUnixMs(UnixMsToDateTime(-5), true), -5);
  EXPECT_THAT(ErrorFrom([] { DateTimeToUnixMs(UnixMsToDateTime(-5)); }),
              HasSubstr("before the epoch"));
}

TEST_F(KernelTest, GameSettingsWithoutTheirResourceHaveTheDefaults) {
  EXPECT_EQ(GameSettings::Instance()->EnvironmentName(), "Test");
  EXPECT_THAT(TakeWarnings(), HasSubstr("No GameSettings."));
  EXPECT_TRUE(GameSettings::IsCheatingUser());
  EXPECT_FALSE(GameSettings::Instance()->GetIsEncrypt());
  GameSettings::Instance()->SetBuildParamsInEditor("Beta", 7);
  EXPECT_EQ(Preferences::GetString("GameSettings.EnvironmentName"), "Beta");
  EXPECT_TRUE(GameSettings::IsReleaseOrBeta());
  EXPECT_EQ(GameSettings::Instance()->GetBuildNumber(), 7);
}

TEST_F(KernelTest, ScoresTheDevice) {
  EXPECT_EQ(Performance::GetRankScore(), 7004);
  // Naming std::pair in the first entry gives the list its element type, which the bare braces
  // after it could not. Names without a known rank, such as GeForce 14 and Abacus, score 0.
  for (const auto& [renderer, rank] : {std::pair{"PowerVR Rogue GE8320", 6430},
                                       {"Mali-450 MP3", 2587},
                                       {"NVIDIA Tegra 3", 1600},
                                       {"GeForce 9", 1271},
                                       {"GeForce 14", 0},
                                       {"Vivante GC800 G+", 635},
                                       {"GC1000T", 3000},
                                       {"Adreno", 172},
                                       {"Abacus", 0}}) {
    EXPECT_EQ(Performance::estimateRankForRenderer(renderer), rank) << renderer;
  }
  EXPECT_THAT(TakeOutput(), HasSubstr("Unknown GPU:Abacus"));
  Performance::SetRankDic({{"Generic Phone", 5}});
  EXPECT_EQ(Performance::GetRankScoreRaw(true), 5);
  // The score from the first call is kept, so the new table changes the raw score and not this
  // one.
  EXPECT_EQ(Performance::GetRankScore(), 7004);
}

class KernelScriptTest : public ScriptTest {
 protected:
  KernelScriptTest() { StartKernel(folder); }
};

TEST_F(KernelScriptTest, Crypto) {
  folder.Write("data/file", "abc");
  // MD5File16 gives the middle 16 of the 32 digits: abc hashes to
  // 900150983cd24fb0d6963f7d28e17f72, and digits 9 to 24 are expected here. MD5EncodeString32
  // hashes é like a question mark, as a conversion to ASCII would have it. HexStringDecode drops
  // an odd last digit: 10fF3 yields the bytes 10 and ff. Encrypting a full block of 16 bytes adds
  // a whole block of padding, hence the 32 bytes, of which the known answer covers the first 16.
  Lua(R"lua(
    local C = KQCryptoUtils
    equal(C.MD5EncodeString32(""), "d41d8cd98f00b204e9800998ecf8427e")
    equal(C.MD5EncodeString32("é"), C.MD5EncodeString32("?"))
    equal(C.MD5File16(Application.persistentDataPath .. "/file"), "3cd24fb0d6963f7d")
    equal(C.MD5File16("missing"), "")
    for bytes, text in pairs{[""] = "", f = "Zg==", fo = "Zm8=", ["\0\255\254"] = "AP/+"} do
      equal(C.Base64Encode(bytes), text)
      equal(tostring(C.Base64Decode(text)), bytes)
    end
    for _, bad in ipairs{"Zg", "Z===", "Zg==Zg==", "Z!8="} do fails("Base64", C.Base64Decode, bad) end
    equal(tostring(C.HexStringDecode("10fF3")), "\16\255")
    fails("hexadecimal", C.HexStringDecode, "+1")

    -- The vector is the key's first 16 bytes, 00 to 0f. The plain text is the standard's test block
    -- with that vector already taken out, so the first block is the standard's known answer.
    local plain = C.HexStringDecode("00102030405060708090a0b0c0d0e0f0")
    for length, answer in pairs{[16] = "69c4e0d86a7b0430d8cdb78070b4c55a",
                                [24] = "dda97ca4864cdfe06eaf70a0ec0d7191",
                                [32] = "8ea2b7ca516745bfeafc49904b496089"} do
      local key = ""
      for byte = 0, length - 1 do key = key .. string.char(byte) end
      local sealed = C.AesEncrypt(plain, key)
      equal(#sealed, 32)
      equal(tostring(sealed):sub(1, 16), tostring(C.HexStringDecode(answer)))
      equal(tostring(C.AesDecrypt(sealed, key)), tostring(plain))
    end
    local key = ("\0"):rep(16)
    fails("damaged", C.AesDecrypt, "short", key)
    fails("not 20", C.AesEncrypt, "", ("k"):rep(20))
  )lua");
}

TEST_F(KernelScriptTest, GameSettingsAndLogging) {
  folder.Write("package/resources/GameSettings.yaml",
               "{_environmentName: Release, _buildNumber: 45, version: 1.2.3}");
  // The steps build on each other, so their order matters. The environment name in the preferences
  // wins over Release in the file, which turns IsCheatingUser on again. German is not supported
  // and falls back to en-US with a warning; Dutch has a code of its own but shares the English
  // config name.
  Lua(R"lua(
    equal(GameSettings.GetFullVersion(), "1.2.3.45")
    assert(GameSettings.IsRelease() and not GameSettings.IsCheatingUser)
    Preferences.SetInt("CheatingData.IsCheatingUser", 1)
    assert(GameSettings.IsCheatingUser)
    Preferences.DeleteKey("CheatingData.IsCheatingUser")
    Preferences.SetString("GameSettings.EnvironmentName", "Develop")
    equal(GameSettings.Instance.environmentName, "Develop")
    assert(GameSettings.IsCheatingUser and GameSettings.RecordLaunchTimeEnabled)
    GameSettings.CurrentLanguage = "German"
    equal(GameSettings.CurrentLanguageCode, "en-US")
    GameSettings.CurrentLanguage = "English"
    assert(Preferences.HasKey("Localization.CurrentLanguage"))
    GameSettings.CurrentLanguage = ""
    assert(not Preferences.HasKey("Localization.CurrentLanguage"))
    equal(GameSettings.CurrentLanguage, "English")
    equal(GameSettings.GetLanguageCode("Dutch"), "nl-NL")
    equal(GameSettings.GetLanguageConfigName("Dutch"), "LangEN")
    equal(KQPluginManager.Instance:GetPluginById("DZR"), nil)

    KQLoggerInterface.Log("Login", 2, "ok")
    KQLoggerInterface.Log(9, "odd")
    assert(not pcall(KQLoggerInterface.Log, nil, 2, "no tag"))
    KQLoggerInterface.setLogLevel(3)
    equal(table.concat(KQLoggerInterface.getLogLevelDesc()), "DebugInfoWarningEventError")
  )lua");
  EXPECT_THAT(TakeWarnings(), HasSubstr("Unsupported language:  German"));
  // The dots stand for the brackets around level and tags. Level 9 has no name and is printed as
  // its number.
  EXPECT_THAT(TakeOutput(), ::testing::ContainsRegex(
                                "Info..L..Login. ok\n.*9..L. odd\nSet Log level to ==> WARN"));
}

TEST_F(KernelScriptTest, DeviceServicesOnAndroidAndWithout) {
  Device::SetProfile({.systemVersion = "28",
                      .services = DataNode::ParseYaml("native: {installedApps: [chat]}", "")});
  Lua(R"lua(
    local id = DeviceInfo.GetDeviceUniqueIdentifier()
    assert(#id > 10 and not id:find("[=+]"))
    equal(DeviceInfo.GenAndroidIdentifier(), id)
    assert(DeviceInfo.GetMacAddress():find("^%x*$"))
    equal(NativeUtility.GetSystemVersion(), "28")
    assert(NativeUtility.IsAppInstalled("chat"))
    NativeUtility.ToStore("ignored")
    NativeUtility.Vibrate({0, 50}, {255, 0}, -1, 3)
  )lua");
  // The calls are listed in the order made. The text given to ToStore and the last argument of
  // Vibrate do not reach Java. Taking the calls empties the record, so the check at the end covers
  // the Editor part alone.
  EXPECT_THAT(JavaStandIn::TakeCalls(),
              ElementsAre("getAndroidVersion()", "isAppInstalled(\"chat\")", "gotoPlayStore()",
                          "vibrate([0L, 50L], [255, 0], -1)"));
  KQNativeUtils::Vibrate();
  EXPECT_EQ(Handheld::VibrationCount(), 2);
  EXPECT_THAT(Files::Read(folder.Path("data/preferences")), HasSubstr("DeviceUniqueIdentifierKey"));

  Device::SetProfile({.platform = RuntimePlatform::Editor});
  Lua(R"lua(
    equal(NativeUtility.GetSystemVersion(), "1")
    NativeUtility.CopyTextToClipboard("copied")
    equal(NativeUtility.GetTextFromClipboard(), "copied")
  )lua");
  EXPECT_THAT(JavaStandIn::TakeCalls(), IsEmpty());
}

}  // namespace
}  // namespace Testing
