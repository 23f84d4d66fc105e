/*
 * Checks the formats a content update relies on: file and bundle manifests, the pending update in
 * the preferences, the mapping from asset paths to bundle names, and bundle encryption. Each test
 * hands short literals to one format and compares what comes out, without a player or a server.
 * Bad manifest lines, signs and variant paths must raise an error, while data that cannot be
 * decrypted gives an empty result.
 */
#include "engine/assets/bundles/bundle_manifest.h"
#include "engine/core/text.h"
#include "engine/device/files.h"
#include "engine/device/preferences.h"
#include "framework/content/assets/bundle_naming.h"
#include "framework/content/assets/encrypt_utility.h"
#include "framework/content/patch/file_manifest.h"
#include "framework/content/patch/update_info.h"
#include "tests/support/kernel_fixture.h"

namespace Testing {
namespace {

using FormatsTest = KernelTest;

// The middle sixteen digits, 89abcdef01234567, differ from the first sixteen, so a signed name
// shows which part of the hash it took.
const std::string Hash = "0123456789abcdef0123456789abcdef";

TEST_F(FormatsTest, AManifestKeepsItsOrderAndDerivesTheSignedNames) {
  const AssetBundleFileManifest manifest(fmt::format(
      "ui_main|{0}|1\r\n\r\n variants_ui.en|{0}|2|more \nui_main|{1}|18446744073709551615", Hash,
      std::string(32, 'f')));
  // The second ui_main replaces the hash and size of the first but keeps its place in the list.
  // The sign goes before the variant's extension, and blank lines, outer spaces and a fourth field
  // change nothing.
  EXPECT_THAT(manifest.GetAllSignedFileNameList(),
              ElementsAre("ui_main-ffffffffffffffff", "variants_ui-89abcdef01234567.en"));
  EXPECT_EQ(manifest.FileInfoDict.Find("ui_main")->Size, UINT64_MAX);
  EXPECT_EQ(manifest.VariantFileInfoDict.Find("variants_ui-89abcdef01234567")->Variant, "en");
  // Everything from the first dash up to the extension is dropped, not just the last part.
  EXPECT_EQ(AssetBundleFileInfo::GetUnsignedFileName("a-b-0123.en"), "a.en");
  EXPECT_EQ(AssetBundleBuildInfo("t|a|b\n").RemoteConfigSign, "b\n");
  EXPECT_EQ(AssetBundleBuildInfo("t|a").TimeStamp, "");
}

TEST_F(FormatsTest, ABadLineEndsTheReadingAndCannotChooseAPath) {
  // The last hash has the right length, 8 + 16 + 8 = 32 characters, but its middle sixteen would
  // put /../../../../../ into the signed name.
  for (const std::string& line : std::vector<std::string>{
           "a|" + Hash, "a|" + Hash + "|-1", "a|0123456789abcdef|1", "../a|" + Hash + "|1",
           "|" + Hash + "|1", "a|01234567/../../../../../89abcdef|1"}) {
    AssetBundleFileManifest manifest;
    EXPECT_THAT(ErrorFrom([&] { manifest.Initialize("first|" + Hash + "|1\n" + line); }),
                HasSubstr("FormatError: line 2"));
    // Entries read before the bad line stay in the manifest.
    EXPECT_EQ(manifest.FileInfoDict.size(), 1u) << line;
  }
  // A bundle is opened by its name, which no file manifest may know: a variant, a bundle or a
  // dependency.
  const std::pair<std::string, std::string> manifests[] = {
      {"fonts|../../outside.en\nfonts\n", "line 1: the bundle name '../../outside.en'"},
      {"\nfonts\n/some/outside/file|fonts\n", "line 3: the bundle name '/some/outside/file'"},
      {"\nfonts\nui_main|fonts|/some/outside/file\n",
       "line 3: the bundle name '/some/outside/file'"},
  };
  for (const auto& [text, error] : manifests) {
    EXPECT_THAT(ErrorFrom([&] { const AssetBundleManifest manifest(text); }),
                HasSubstr("FormatError: " + error + " is not a plain"));
  }
}

TEST_F(FormatsTest, APendingUpdateLivesInThePreferences) {
  PatchUpdateInfo first("files.txt");
  EXPECT_EQ(first.ConfigInfo(), nullptr);
  first.Update("0123456789abcdef", true);
  first.updateSuccess.Set(true);
  // Repeating the same sign and flag must keep the success mark, which the second object then
  // reads from the preferences.
  first.Update("0123456789abcdef", true);
  EXPECT_EQ(Preferences::GetInt("PatchUpdateInfo.OnlyUpdateLua"), 1);

  PatchUpdateInfo second("files.txt");
  EXPECT_TRUE(second.updateSuccess.Get());
  EXPECT_EQ(second.ConfigInfo()->SignedFileName, "files-0123456789abcdef.txt");
  // A whole hash would be found now, and name no file at the next start-up.
  for (const std::string& sign : {std::string("../../../../etc/"), std::string(16, 'g'), Hash}) {
    // Update takes these signs and clears the success mark; the error comes only when ConfigInfo
    // builds a file name. The first two have sixteen characters that are not all hex digits.
    second.Update(sign, true);
    EXPECT_FALSE(second.updateSuccess.Get());
    EXPECT_THAT(ErrorFrom([&] { second.ConfigInfo(); }), HasSubstr("FormatError")) << sign;
  }
  second.Reset();
  // Reset leaves an empty value under the key, so the default is not returned.
  EXPECT_EQ(Preferences::GetString("PatchUpdateInfo.ConfigSign", "absent"), "");
}

TEST_F(FormatsTest, EachPathHasItsBundle) {
  const AssetBundleSetting& setting = *AssetBundleSetting::Instance();
  // In a variant path the folder after the group becomes the extension and deeper folders join the
  // name: Variants/UI/EN/Sub gives variants_ui_sub.en. Under Remote, folders below the second
  // level share one bundle.
  const std::pair<const char*, const char*> cases[] = {
      {"MainScene", "MainScene"},
      {"UI/Main/Title.png", "ui_main"},
      {"Atlas/Common/Icons", "atlas_common_icons"},
      {"AtlasExtra/Icons/Gem.png", "atlasextra_icons_gem.png"},
      {"Variants/UI/en/Title.png", "variants_ui.en"},
      {"Variants/UI/EN/Sub/Title.png", "variants_ui_sub.en"},
      {"Remote/Chapter1/Scene/Bg/Sky.png", "remote_chapter1_scene"},
      {"Remote/Chapter1/Scene/Sky.png", "remote_chapter1_scene"},
      {"Remote/Chapter1/Sky.png", "remote_chapter1"},
  };
  for (const auto& [path, bundle] : cases) EXPECT_EQ(BundleNaming::OfAsset(path, setting), bundle);
  EXPECT_EQ(BundleNaming::OfFolder("UI/Main", setting), "ui_main");
  EXPECT_EQ(BundleNaming::OfFolder("UI/Main/", setting), "ui_main");
  EXPECT_NE(ErrorFrom([&] { BundleNaming::OfAsset("Variants/UI/Title.png", setting); }), "");
}

TEST_F(FormatsTest, TheCipherAgreesWithKnownVectors) {
  using namespace EncryptUtility;
  Key key;
  std::ranges::copy(std::string_view("0123456789abcdef"), key.begin());
  // One, 8 and 19 bytes give 8, 12 and 24: the length rounded up to a multiple of four, plus four.
  EXPECT_EQ(ToHex(Encrypt("a", key)), "5b218b7473eeecb6");
  EXPECT_EQ(ToHex(Encrypt("hello wo", key)), "2ee8f470fa40aaadfe76e8a6");
  EXPECT_EQ(ToHex(Encrypt("The quick brown fox", key)),
            "717b8dd8e66039d0056c2816986497044154e157aabf09b1");

  // Lengths 0 to 9 cover each remainder of four, with bytes above the ASCII range. Without a key
  // argument both calls use the same default, so the other key must yield nothing rather than
  // garbage.
  for (std::string data; data.size() <= 9; data += '\xF1') {
    EXPECT_EQ(Decrypt(Encrypt(data)), data);
    if (data.empty()) continue;
    EXPECT_EQ(Decrypt(Encrypt(data), key), std::nullopt);
    EXPECT_EQ(Decrypt(data), std::nullopt);
  }
  const std::string path = folder.Write("bundle", "plain");
  EXPECT_TRUE(EncryptAssetBundle(path));
  // The file was encrypted in place, under the default key.
  EXPECT_EQ(Decrypt(Files::Read(path)), "plain");
}

}  // namespace
}  // namespace Testing
