/*
 * Runs a small game whose assets are packed into bundles by folder, and checks what loads deliver,
 * when their callbacks come and which bundles stay open. The fixture writes the project, a test
 * adds its own files or settings and then launches, and its scripts go through the global assets
 * and the fetch helper. A request keeps its assets in use until it is unloaded, so the tests of
 * eviction unload theirs first.
 */
#include <filesystem>
#include <random>

#include "engine/assets/sprite.h"
#include "engine/device/device_profile.h"
#include "engine/device/files.h"
#include "engine/reflect/module.h"
#include "framework/content/assets/asset_manager.h"
#include "framework/content/patch/patch_manager.h"
#include "tests/support/game_fixture.h"

namespace Testing {
namespace {

using testing::AllOf;

// Lets a view refer to assets of other folders, which makes their bundles depend on one another.
struct Holder : Component {
  std::vector<Ref<Object>> assets;
};

class AssetManagerTest : public GameTest {
 protected:
  AssetManagerTest() {
    Modules::Load("holder", [](Module& module) {
      module.Class<Holder, Component>("Holder").PublicField<&Holder::assets>("assets");
    });
    // A restart runs main anew, which points assets at the manager of the new run. fetch also
    // checks that the callback has not come before LoadAsset returns, and hands back the request
    // for the caller to unload.
    project.WriteMain(R"(
      function main() assets = AssetManager.Instance end
      function DestroyGame() end
      function fetch(paths, type)
        local loaded
        local request = assets:LoadAsset(paths, type, function(all) loaded = all end)
        equal(loaded, nil)
        waitFor(function() return loaded end)
        return loaded[1], request
      end
    )");
    for (const std::string name : {"A", "B", "C", "Remote/Far"}) {
      project.Write("assets/" + name + "/1.txt", name + " one");
      project.Write("assets/" + name + "/2.txt", name + " two");
    }
    project.Write("assets/Variants/Text/English/Hi.txt", "hello");
    project.Write("assets/Variants/Text/French/Hi.txt", "bonjour");
    project.Write("assets/Atlas/Icons/Gem.png", Make<Texture>(4, 6)->EncodeToPNG());
    // Large enough to be deciphered and read on workers.
    std::mt19937 random;
    // Random bytes hardly compress, so the bundle stays large, and the default seed gives the same
    // ones in every run.
    std::string noise(200'000, 0);
    std::ranges::generate(noise, std::ref(random));
    project.Write("assets/C/Large.bytes", noise);
    // The bundles a and b depend on each other.
    WriteView("A/Page.view", "!asset B/Row.view, !asset Atlas/Icons/Gem.png");
    // The French text is named here, but the loaded view is expected to hold the English one, as a
    // reference follows the active variant.
    WriteView("B/Row.view",
              "!asset A/1.txt, !asset C/Large.bytes, !asset Variants/Text/French/Hi.txt");
  }

  // Starts nothing, so that a test can still write files, settings or a device profile before it
  // calls Launch.
  void SetUp() override {}

  void WriteView(const std::string& path, const std::string& references) {
    project.Write("assets/" + path, "components: [Holder: {assets: [" + references + "]}]");
  }

  // Each call starts from the default text, so a second one would undo the first.
  void Configure(std::string_view from, std::string_view to) {
    project.Write("resources/active_config.yaml", ReplaceAll(DefaultActiveConfig(), from, to));
  }

  static std::vector<std::string> OpenBundles() {
    std::vector<std::string> names;
    for (const auto& [name, info] : AssetManager::Instance()->LoadedBundles())
      names.push_back(name);
    return names;
  }

  static std::string FileOf(const std::string& bundle) {
    return ReplaceAll(PatchManager::Instance()->GetFileLocalURL(bundle), "file://", "");
  }
};

enum class Storage { Chunked, Cached, Enciphered };

class StorageTest : public AssetManagerTest, public testing::WithParamInterface<Storage> {
 protected:
  void SetUp() override {
    if (GetParam() == Storage::Cached) Configure("Compression: true", "Compression: false");
    if (GetParam() == Storage::Enciphered) {
      project.Write("resources/GameSettings.yaml", "_isEncrypt: true");
      Configure("AssetBundleSetting:", "KQKeySetting: {bundleKeyMask: 7}\nAssetBundleSetting:");
    }
    Launch();
  }
};

INSTANTIATE_TEST_SUITE_P(, StorageTest,
                         testing::Values(Storage::Chunked, Storage::Cached, Storage::Enciphered));

// fetch stands in brackets to drop its second result, the request. The gem must be the very sprite
// that the atlas gives, not a copy. The page outlives the restart, so a forced unload has to spare
// what it refers to.
TEST_P(StorageTest, AViewComesWithAllThatItRefersTo) {
  for (int run = 0; run < 2; ++run) {
    Play(R"(
      page = SceneObject.Instantiate((fetch("A/Page.view", SceneObject)))
      local row, gem = unpack(page:GetComponent(Holder).assets)
      local text, large, greeting = unpack(row:GetComponent(Holder).assets)
      equal(text.text, "A one")
      equal(#large.bytes, 200000)
      equal(greeting.text, "hello")
      equal(fetch("Atlas/Icons", SpriteAtlas):GetSprite("Gem"), gem)
    )");
    RestartGame();
    Lua("assets:ForceUnloadUnusedAssets() assert(IsAlive(page:GetComponent(Holder).assets[1]))");
  }
}

TEST_P(StorageTest, ADamagedBundleIsALoggedFailureAndItsGroupStaysSilent) {
  const std::string whole = Files::Read(FileOf("c"));
  std::string flipped = whole;
  flipped[whole.size() / 2] ^= 1;
  for (const std::string& bytes : {whole.substr(0, whole.size() / 2), flipped, std::string()}) {
    Files::Write(FileOf("c"), bytes);
    Lua("request = assets:LoadAsset({'A/1.txt', 'C/Large.bytes'}, TextAsset, error)");
    std::string errors;
    ASSERT_TRUE(StepUntil([&] {
      errors += TakeErrors();
      // The damage may show when the bundle is opened or only when the asset is read, hence the
      // two forms of the message.
      return errors.find("failed:c") != errors.npos || errors.find("failed:C/") != errors.npos;
    }));
    // The file, or the asset in it that cannot be read.
    const std::string file = std::filesystem::path(FileOf("c")).filename();
    EXPECT_THAT(errors, testing::ContainsRegex(file + ": |Large.bytes from c: "));
    Lua("request:Unload() assets:UnloadCachedUnusedAssets()");
    // The two left are the script bundle and the manifest. With c closed, the next damage is read
    // from the file again; the steps after this let late errors come out and be dropped.
    ASSERT_TRUE(StepUntil([] { return OpenBundles().size() == 2; }));
    ThreadPool::Join();
    Step(10);
    TakeErrors();
  }
}

TEST_P(StorageTest, AfterAnyRunOfLoadsFailuresAndRestartsADrainedCacheHoldsNoBundle) {
  // Up to 42 the dice load two paths and up to 84 they unload a request, so the held ones stay
  // few; the rest trims the cache or changes limits, variants or the run itself. act is also the
  // callback of its own loads, so all this happens inside callbacks too. A restart is made only
  // when main has run since the last one.
  Play(R"(
    math.randomseed(4)
    local paths = {"A/1.txt", "A/Page.view", "B/2.txt", "B/Row.view", "C/1.txt", "C/Large.bytes",
                   "A/none.txt", "None/1.txt", "Remote/Far/1.txt", "Atlas/Icons", "",
                   "Variants/Text/English/Hi.txt", "Variants/short.txt"}
    local held, restarts, act = {}, 0
    local function pick() return paths[math.random(#paths)] end
    function act()
      local dice = math.random(100)
      if dice <= 42 then
        local ok, request = pcall(assets.LoadAsset, assets, {pick(), pick()},
                                  dice % 4 == 0 and SceneObject or TextAsset, act)
        if ok then table.insert(held, request) end
      elseif dice <= 84 then
        if #held > 0 then table.remove(held, math.random(#held)):Unload() end
      elseif dice <= 93 then assets:UnloadCachedUnusedAssets()
      elseif dice <= 95 then assets:ForceUnloadUnusedAssets()
      elseif dice <= 97 then assets:SetMaxSimultaneousLoadingCount(math.random(-1, 2))
      elseif dice <= 99 then assets:SetActiveVariants({({"English", "french", "none"})[math.random(3)]})
      elseif mainRuns > restarts and math.random(3) == 1 then
        restarts = restarts + 1
        RestartGame()
      end
    end
    -- A bundle closes only when nobody holds it, so nothing held has been destroyed.
    local function checkHeld()
      for _, request in ipairs(held) do
        for i = 0, 1 do
          local asset = request:GetAsset(i)
          assert(asset == nil or IsAlive(asset), "a held asset was destroyed")
          local isView, holder = pcall(function() return asset:GetComponent(Holder) end)
          for _, each in ipairs(isView and holder and holder.assets or {}) do
            assert(IsAlive(each), "what a held view refers to was destroyed")
          end
        end
      end
    end
    function round()
      for _ = 1, 60 do
        act() act()
        checkHeld()
        Routine.WaitFrame()
        checkHeld()
      end
      while #held > 0 do table.remove(held):Unload() end
      waitFor(function() return mainRuns > restarts end)
      assets:UnloadCachedUnusedAssets()
    end
  )");
  const std::string hidden = folder.Path("hidden");
  for (int round = 0; round < 20; ++round) {
    // In some rounds a dependency is missing.
    const std::string file = FileOf("c");
    if (round % 3 == 1) std::filesystem::rename(file, hidden);
    Play("round()");
    // Loads still under way finish on workers and are taken up by steps, so both are repeated
    // before the bundles are counted.
    for (int i = 0; i < 30; ++i) {
      ThreadPool::Join();
      Step();
    }
    ASSERT_THAT(OpenBundles(), ElementsAre("lua_kqmain", "manifest")) << "round " << round;
    if (round % 3 == 1) std::filesystem::rename(hidden, file);
  }
  // Makes sure that the dice did bring at least two restarts.
  Lua("assert(mainRuns > 2)");
  EXPECT_THAT(TakeErrors(), Not(HasSubstr("traceback")));
}

// An empty path is logged and left out, while a repeated one counts twice, hence first2 for three
// paths. An unloaded request is not called back. Even with everything cached, or with no paths at
// all, the callback comes after LoadPrefab has returned, and these two keep their order.
TEST_F(AssetManagerTest, GroupsCallBackOnceAndTheLaterOneFirst) {
  Launch();
  Play(R"(
    local log = ""
    local function note(name) return function(all) log = log .. name .. #all .. " " end end
    local first = assets:LoadAsset({"C/1.txt", "", "C/1.txt"}, TextAsset, note("first"))
    assets:LoadAsset("C/1.txt", TextAsset, note("second"))
    assets:LoadAsset("C/1.txt", TextAsset, note("dropped")):Unload()
    Routine.Wait(0.5)
    equal(log, "second1 first2 ")
    equal(first:GetAsset(1).text, "C one")
    equal(first:GetAsset(2), nil)

    log = ""
    assets:LoadPrefab("C/1.txt", note("cached"))
    assets:LoadPrefab({}, note("empty"))
    equal(log, "")
    Routine.Wait(0.05)
    equal(log, "cached1 empty0 ")
  )");
  EXPECT_THAT(TakeErrors(), HasSubstr("Path canot be empty."));
}

// Case does not matter in the name of a variant, nor does the variant in the path: the English
// path gives the French text. With german active nothing fits, which is reported by the bundle's
// name and not as a failed load.
TEST_F(AssetManagerTest, AVariantIsServedFromTheActiveOneOrNotAtAll) {
  Launch();
  Play(R"(
    assets:SetActiveVariants({"FRENCH"})
    equal(fetch("Variants/Text/English/Hi.txt", TextAsset).text, "bonjour")
    assets:SetActiveVariants({"german"})
    assets:LoadAsset("Variants/Text/French/Hi.txt", TextAsset, error)
    Routine.Wait(0.5)
  )");
  EXPECT_THAT(TakeErrors(),
              AllOf(HasSubstr("There was no matching active variant: variants_text.french"),
                    Not(HasSubstr("failed"))));
}

// A released asset lives on for about 10 seconds and goes at a check made once a second: it is
// there at 9.9 and gone at 11.1. Above the permitted number the older goes first, and the newer
// follows a second later, between 0.9 and 1.1.
TEST_F(AssetManagerTest, ReleasedAssetsAreEvictedOneASecondByAgeOrByNumber) {
  Launch();
  Play(R"(
    local function release(path, type)
      local asset, request = fetch(path, type)
      request:Unload()
      return asset
    end
    local text = release("C/1.txt", TextAsset)
    Routine.Wait(9.9)
    assert(IsAlive(text))
    Routine.Wait(1.2)
    assert(not IsAlive(text))

    local older, newer = release("C/1.txt", TextAsset), release("Atlas/Icons", SpriteAtlas)
    assets:SetMaxCacheCount(0)
    waitFor(function() return not IsAlive(older) end)
    Routine.Wait(0.9)
    assert(IsAlive(newer))
    Routine.Wait(0.2)
    assert(not IsAlive(newer))
  )");
}

TEST_F(AssetManagerTest, LoadsBeyondTheThresholdWaitForAPlace) {
  for (int i = 1; i <= 8; ++i) project.Write(fmt::format("assets/D{}/a.txt", i), "");
  Launch();
  Lua(R"(
    done = 0
    for i = 1, 8 do assets:LoadAsset("D" .. i .. "/a.txt", TextAsset, function() done = done + 1 end) end
  )");
  // Seven finish in the first step; the eighth has waited for one of their places and takes a step
  // more.
  Step();
  Lua("equal(done, 7)");
  Step();
  Lua("equal(done, 8)");
  // With nothing in flight, no load would ever take a queued one up.
  Play(
      "assets:SetMaxSimultaneousLoadingCount(-1) equal(fetch('C/1.txt', TextAsset).text, 'C one')");
}

// The later group is called first, so its restart comes before the earlier group's callback, which
// is error and is not meant to run. The fetch right after the second restart comes before the new
// manifest and has to wait for it.
TEST_F(AssetManagerTest, ALoadDuringARestartWaitsForTheNewManifest) {
  Launch();
  Play(R"(
    assets:LoadAsset("C/1.txt", TextAsset, error)
    assets:LoadAsset("C/1.txt", TextAsset, function() RestartGame() end)
    waitFor(function() return mainRuns == 2 end)
    RestartGame()
    equal(fetch("C/2.txt", TextAsset).text, "C two")

    -- A group that was complete at once is called back all the same, with what the restart left.
    local late
    assets:LoadAsset("C/2.txt", TextAsset, function(all) late = all end)
    RestartGame()
    waitFor(function() return late end)
    equal(late[1], nil)
  )");
}

// The wait of 1.1 seconds gives the display time to refresh but is too short for the released
// C/1.txt to be evicted.
TEST_F(AssetManagerTest, TheEditorListsWhatIsHeldAndCanSimulate) {
  Device::SetProfile({.platform = RuntimePlatform::Editor});
  Launch();
  Play(R"(
    fetch("C/2.txt", TextAsset)
    select(2, fetch("C/1.txt", TextAsset)):Unload()
    Routine.Wait(1.1)
    local display = assets.sceneObject:Find("AssetDisplayInEditor"):GetComponent(AssetDisplayInEditor)
    equal(table.concat(display._loadedBundles, " "), "c lua_kqmain manifest")
    equal(table.concat(display._loadedAssets, " "), "C/2.txt")
    equal(table.concat(display._unloadedAssets, " "), "C/1.txt")
  )");
  AssetBundleSetting::SetSimulateAssetBundleInEditor(true);
  Play("assets:LoadAsset('A/1.txt', TextAsset, error) Routine.Wait(0.5)");
  // In simulation the load of A/1.txt opens no bundle, so a is missing here.
  EXPECT_THAT(OpenBundles(), ElementsAre("c", "lua_kqmain", "manifest"));
}

}  // namespace
}  // namespace Testing
