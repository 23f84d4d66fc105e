/*
 * Tests the small components and helpers around views: holders that copy data into Lua tables, an
 * instance pool, rect and sorting shorthands, adaptation to the screen's safe area, and
 * localization. Most tests build a view from YAML and check it in the same script. Those on
 * LaunchTest first write project files or choose a device and then call Start themselves. The safe
 * area is shared static state of SafeAreaAdaptiver, which some tests set by hand and others have
 * worked out from a device profile.
 */
#include "engine/device/device_profile.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas/ui_rect.h"
#include "framework/ui/holders/view_slots.h"
#include "framework/ui/screen/safe_area_adaptiver.h"
#include "tests/framework/ui/toolkit/toolkit_fixture.h"

namespace Testing {

namespace {

TEST_F(ToolkitTest, HoldersHandTheirDataToTheScript) {
  // Assigning AddSceneObject or AddAsset appends a slot, and reading AddAsset gives nil. Slot
  // names are turned into keys: "Close Button" becomes closeButton and "Red-Gem" red_Gem, while
  // sprites of an atlas keep their capital, as in icons.Red_Gem. A slot without an asset clears an
  // old entry such as `stale`. Of two equal keys the last wins in a copied table, but GetBoolValue
  // finds the first.
  Lua(R"lua(
    root = view [[
      components:
        - KQViewFormOptions:
            sceneObjectHolderList: [{name: a, sceneObject: !node A}, {name: b, sceneObject: !node B}]
            assetHolderList: [{name: icons, asset: !asset atlas}, {name: stale}]
            propertyList: [{name: k, value: first}, {name: k, value: last}]
        - SceneObjectHolder: {_keys: [a, b, beyond], _objects: [!node A, !node B]}
        - ViewOptions: {_boolKeys: [x, x], _boolValues: [true, false]}
      children: [name: A, name: B]
    ]]
    local options, slots, held = root:GetComponent(KQViewFormOptions), {stale = 1}, {}
    root:Find("B"):Destroy()
    options.AddSceneObject = SceneObject.New("Close Button")
    options.AddAsset = assets.gem
    equal(options.AddAsset, nil)
    options:CopySceneObjectToLuaTable(slots) options:CopyAssetToLuaTable(slots) options:CopyDataToLuaTable(slots)
    equal(slots.a, root:Find("A"))
    assert(not slots.b and slots.closeButton and slots.red_Gem and slots.icons.Red_Gem and not slots.stale)
    equal(slots.k, "last")

    local holder = root:GetComponent(SceneObjectHolder)
    holder:CopyToLuaTable(held)
    assert(held.a and not held.b and not holder.enabled)
    assert(holder:ToString():match("^a=%d+|b=null|beyond=null|$"))
    local switches = root:GetComponent(TemplateOptions)
    assert(switches:GetBoolValue("x", false) and switches:GetBoolValue("y", true))
    equal(switches:GetOptions().x, false)
  )lua");

  auto slots =
      Get<KQViewFormOptions>("root:GetComponent(KQViewFormOptions)")->sceneObjectHolderList;
  // `slots` is a copy, so the component keeps its own names. The third slot now repeats the name
  // of the first and gets flag 1. The second gets 2, as its object B was destroyed in the script,
  // and the first stays at 0.
  slots[2].name = "a";
  EXPECT_FALSE(ValidateSlots(slots));
  EXPECT_THAT((std::vector{slots[0].InValidFlag, slots[1].InValidFlag, slots[2].InValidFlag}),
              ElementsAre(0, 2, 1));
}

TEST_F(ToolkitTest, APoolHandsOutEachLiveInstanceOnce) {
  // The pool keeps at most 2 idle instances. Recycling a twice takes one place, so a and b fill it
  // and c is destroyed. Destroying the pool takes its idle instances along, but one still in use
  // stays alive and active, even when it is recycled afterwards.
  Lua(R"lua(
    local pool = InstancePool.New(template "name: Coin", 2)
    local a, b, c = pool:Retrive(), pool:Retrive(), pool:Retrive()
    for _, each in ipairs {a, a, b, c} do pool:Recycle(each) end
    assert(not b.activeSelf and not IsAlive(c))
    equal(Utility.GetTransformPath(b.transform), "InstancePool/Coin/Coin(Clone)")
    a:Destroy()
    equal(pool:Retrive(), b)
    local idle = pool:Retrive()
    pool:Recycle(idle)
    pool:Destroy()
    pool:Recycle(b)
    assert(b.activeInHierarchy and not IsAlive(idle))
    fails("has been destroyed", pool.Retrive, pool)

    -- Hidden before it is recycled, and shown again by a user that had given it up.
    pool = InstancePool.New(template "name: Coin", 2)
    a = pool:Retrive()
    a:SetActive(false) pool:Recycle(a) a:SetActive(true) pool:Recycle(a)
    equal(pool:Retrive(), a)
    b = pool:Retrive()
    assert(b ~= a)

    -- A destroyed instance gives up its place.
    c = pool:Retrive()
    pool:Recycle(a) pool:Recycle(b) b:Destroy() pool:Recycle(c)
    assert(IsAlive(c))

    -- A container that goes is made again.
    SceneObject.Find("InstancePool"):Destroy()
    pool = InstancePool.New(template "name: Gem", 1)
    local gem = pool:Retrive()
    pool:Recycle(gem)
    equal(Utility.GetTransformPath(gem.transform), "InstancePool/Gem/Gem(Clone)")
  )lua");
}

TEST_F(ToolkitTest, RectShorthandsAndUtilityHelpers) {
  // SetOffsetMaxY(25) lifts the top edge from 15 to 25 and leaves the bottom at -15, so the height
  // is 40 and the centre rises by 5 to y 1175. Corner 2 is the top left, (540 - 50, 1170 + 25).
  // SetMaterial changes the image but not the text. Once the object is destroyed, a setter does
  // nothing while a getter raises an error.
  Lua(R"lua(
    local root = view [[
      components: [Canvas: {}]
      children:
        - {name: A, rect: {sizeDelta: [20, 30]}, components: [Text: {text: Wide}]}
        - {name: B, components: [Image: {sprite: !asset gem}, SetNativeSize: {}]}
    ]]
    local a = root:Find("A")
    local rect = a.transform
    step()
    equal(root:Find("B").transform.sizeDelta, V(40, 30))
    equal(root:Find("B"):GetComponent(SetNativeSize), nil)

    rect:SetWidth(100) rect:SetOffsetMaxY(25)
    Utility.SetOverrideSorting(a, true, 7)
    equal(rect.sizeDelta, V(100, 40))
    equal(Utility.GetWorldCorners(a)[2], Vector3.New(490, 1195, 0))
    equal(Utility.ScreenPointToLocalPoints(V(550, 1175), nil, {rect})[1], V(10, 0))
    equal(Utility.GetTextPreferredWidth(a, "Wide"), a:GetComponent(Text).preferredWidth)
    assert(a:GetComponent(Canvas).sortingOrder == 7 and a:GetComponent(UIRaycaster))
    Utility.ResetOverrideSorting(a)
    assert(not a:GetComponent(Canvas) and not a:GetComponent(UIRaycaster))
    equal(Utility.GetOrAddCanvasGroup(a), Utility.GetOrAddCanvasGroup(a))
    equal(Utility.ScreenPointToLocalPoint(rect, V(550, 1175), nil), V(10, 0))
    equal(Utility.GetAtlasSprites(assets.atlas).Red_Gem.name:sub(1, 7), "Red-Gem")
    local grey = Material.New("UI/Grey")
    for _, object in ipairs {a, root:Find("B")} do
      Utility.SetTextAlignment(object, 8)
      Utility.SetMaterial(object, grey)
    end
    equal(a:GetComponent(Text).alignment, 8)
    equal(a:GetComponent(Text).material, nil)
    equal(root:Find("B"):GetComponent(Image).material, grey)
    root:Destroy()
    rect:SetAnchoredPosY(1)
    fails("destroyed", rect.GetOffsetMinX, rect)
  )lua");
}

// For tests that choose the device or the project first.
class LaunchTest : public ToolkitTest {
 protected:
  // The inherited SetUp would launch the game before the test could choose anything. Each test
  // here has to reach Start itself, directly or through ShowSafeView.
  void SetUp() override {}

  // Green is the safe area, blue what is stretched back out, and white the middle of the screen.
  void ShowSafeView() {
    // `root` and `picture` stay global for the caller's own checks. The column at x 5 must be blue
    // to the very top and bottom, as Full reaches past its parent there.
    Start();
    Lua(R"lua(
      root = view [[
        components: [Canvas: {}, CanvasScaler: {}, ScreenAdaptiver: {}]
        children:
          - name: Safe
            rect: {anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [0, 0]}
            components: [Image: {color: [0, 1, 0]}, SafeAreaAdaptiver: {}]
            children:
              - name: Full
                rect: {anchorMin: [0, 0], anchorMax: [0.3, 1], sizeDelta: [0, 0]}
                components: [Image: {color: [0, 0, 1]}, AntiSafeAreaAdaptiver: {}]
              - {name: Middle, components: [Image: {}, AntiSafeAreaAdaptiver: {_adaptiverType: Center}]}
          - {name: Cover, components: [FullScreenAdaptiver: {_targetSize: [1080, 1920]}]}
      ]]
      step()
      picture = screenshot()
      near(centre(root:Find("Safe/Middle")).y, picture.height / 2)
      for _, y in ipairs {0, picture.height - 1} do shows(picture, 5, y, 0, 0, 255) end
    )lua");
  }
};

TEST_F(LaunchTest, ANotchedScreenKeepsItsBandsClear) {
  Device::SetProfile({.screen = {540, 1170}, .safeArea = Rect{10, 0, 520, 1100}});
  ShowSafeView();
  // The picture has half the canvas's size. The safe area starts at 69.16 / 2 = 34.6, so row 33 is
  // blocked and 36 green, and ends at 2242.02 / 2 = 1121, between rows 1119 and 1122. Its width is
  // the whole 1080 although the device insets the sides by 10.
  Lua(R"lua(
    local safe = Utility.GetReferenceSafeArea()
    near(safe.y, 69.16, 0.01) near(safe.height, 2172.86, 0.01) near(safe.width, 1080)
    for y, green in pairs {[33] = 0, [36] = 255, [1119] = 255, [1122] = 0} do shows(picture, 539, y, 0, green, 0) end
    near(root:Find("Cover").transform.localScale.x, 2340 / 1920)
  )lua");
}

TEST_F(LaunchTest, APlainScreenIsUsedWhole) {
  Device::SetProfile({.screen = {720, 960}});
  ShowSafeView();
  // Matching the height scales by 960 / 1920 = 0.5, which makes the canvas 720 / 0.5 = 1440 wide.
  Lua(R"lua(
    for _, y in ipairs {0, 959} do shows(picture, 719, y, 0, 255, 0) end
    equal(root:GetComponent(CanvasScaler).matchWidthOrHeight, 1)
    equal(Utility.GetScreenAdaptiverCanvasSize(), V(1440, 1920))
  )lua");
}

TEST_F(ToolkitTest, SmallComponentsActOnceAsTheyWake) {
  // By default RenderQueue writes to the shared material, and with Instance to a copy of the
  // renderer's own, so 4000 doesn't reach `shared`. The empty graphic takes the tap though its
  // pixel stays black. For a target of [540, 4680] the shares are 2 and 0.5: OnlyY applies 0.5 to
  // y, and Both uses the larger for each axis. OnlyX turns a starting scale of 2 into 2 * 1080 /
  // 2160 = 1.
  Lua(R"lua(
    assets.shared = Material.New("UI/Default")
    local root = view [[
      components: [Canvas: {}]
      children:
        - {name: Shared, components: [MeshRenderer: {sharedMaterials: [!asset shared]}, RenderQueue: {_renderQueue: 3100}]}
        - {name: Own, components: [MeshRenderer: {sharedMaterials: [!asset shared]}, RenderQueue: {_renderQueue: 4000, _targetMaterial: Instance}]}
        - {name: Catch, rect: {sizeDelta: [400, 400]}, components: [EmptyForRaycast: {}, Button: {}]}
    ]]
    local own = root:Find("Own"):GetComponent(MeshRenderer).materials[1]
    equal(assets.shared.renderQueue, 3100)
    assert(own ~= assets.shared and own.renderQueue == 4000)
    root:Find("Catch"):GetComponent(Button).onClick:AddListener(note("caught"))
    step()
    shows(screenshot(), 540, 1170, 0, 0, 0)
    tap(V(540, 1170))
    equal(heard(), "caught")

    -- The canvas is 1080 x 2340: the target's share of it, then the scale that it starts with.
    for _, case in ipairs {
      {"[1080, 2340]", "Both", "[1, 1, 1]", Vector3.New(1, 1, 1)},
      {"[2160, 1170]", "OnlyX", "[2, 1, 1]", Vector3.New(1, 1, 1)},
      {"[540, 4680]", "OnlyY", "[1, 1, 1]", Vector3.New(1, 0.5, 1)},
      {"[540, 4680]", "Both", "[1, 1, 1]", Vector3.New(2, 2, 2)},
    } do
      local target, kind, scale, expected = unpack(case)
      local cover = view(("{transform: {localScale: %s}, components: [FullScreenAdaptiver: {_targetSize: %s, _scaleType: %s}]}"):format(scale, target, kind))
      equal(cover.transform.localScale, expected)
    end
    view "components: [FullScreenAdaptiver: {_targetSize: [0, 1]}]"
  )lua");
  EXPECT_THAT(TakeErrors(), HasSubstr("needs a positive target size"));
}

TEST_F(ToolkitTest, EachKindOfAntiSafeAreaTakesBackItsBand) {
  SafeAreaAdaptiver::HasDangerArea = true;
  // Each call builds a new view with zero offsets and reads it without a step, so the statics must
  // be set before the call. The doubled braces are fmt's escape for single ones.
  const auto offsets = [&](std::string_view kind) {
    Lua(fmt::format(R"lua(
      rect = view "{{rect: {{offsetMin: [0, 0], offsetMax: [0, 0]}}, components: [AntiSafeAreaAdaptiver: {{_adaptiverType: {}}}]}}".transform
    )lua",
                    kind));
    return std::tuple{Get<UIRect>("rect")->OffsetMin().y, Get<UIRect>("rect")->OffsetMax().y};
  };
  // Bands of 100 below and 40 above, and then of 100 each, on a canvas 2340 high.
  SafeAreaAdaptiver::ReferenceSafeArea = {0, 100, 1080, 2200};
  EXPECT_EQ(offsets("Bottom"), std::tuple(-100, 0));
  EXPECT_EQ(offsets("Top"), std::tuple(0, 40));
  EXPECT_EQ(offsets("FullScreen"), std::tuple(-100, 40));
  // Center moves both edges by half the difference of the bands, (40 - 100) / 2 = -30, which keeps
  // the height. With equal bands nothing moves.
  EXPECT_EQ(offsets("Center"), std::tuple(-30, -30));
  SafeAreaAdaptiver::ReferenceSafeArea = {0, 100, 1080, 2140};
  EXPECT_EQ(offsets("Center"), std::tuple(0, 0));
  SafeAreaAdaptiver::HasDangerArea = false;
  EXPECT_EQ(offsets("FullScreen"), std::tuple(0, 0));
}

TEST_F(ToolkitTest, TheDeviceDecidesWhetherThereIsADangerArea) {
  using enum RuntimePlatform;
  const Rect inset{0, 0, 1080, 1800};
  // Version 27, or one that isn't a number, counts as having a danger area though no inset is
  // given, but not on a 1080 x 1920 screen, even with an inset. Version 28 without an inset has
  // none. The same inset counts on iOS and is ignored on Desktop.
  const std::pair<DeviceProfile, bool> devices[] = {
      {{.systemVersion = "27"}, true},
      {{.systemVersion = "new"}, true},
      {{.systemVersion = "27", .screen = {1080, 1920}, .safeArea = inset}, false},
      {{.systemVersion = "28"}, false},
      {{.platform = iOS, .safeArea = inset}, true},
      {{.platform = Desktop, .safeArea = inset}, false}};
  for (int i = 0; const auto& [device, expected] : devices) {
    Device::SetProfile(device);
    SafeAreaAdaptiver::Initialize();
    EXPECT_EQ(SafeAreaAdaptiver::HasDangerArea, expected) << i;
    ++i;
  }
  // The fixture's Release environment leaves both debug tools out.
  EXPECT_FALSE(Scene::Find("Reporter(Clone)") || Scene::Find("FPSDisplay(Clone)"));
}

TEST_F(LaunchTest, ADebugUserSeesTheLogAndTheFrameRate) {
  // Replaces the Release setting that the constructor wrote, and so has to come before Start.
  project.Write("resources/GameSettings.yaml", "_environmentName: Test\n");
  Start();
  // Steps of 0.02 seconds make 1 / 0.02 = 50 frames a second, and 200 of them give the display 4
  // seconds to measure.
  Step(200, 0.02);
  Lua(R"lua(
    assert(SceneObject.Find("Reporter(Clone)"))
    local first = SceneObject.Find("FPSDisplay(Clone)")
    equal(first:Find("Rate"):GetComponent(Text).text, "50 fps (20 ms)")
    screenshot()
    SceneObject.Instantiate(first)
    assert(not IsAlive(first))
  )lua");
}

TEST_F(LaunchTest, AViewFromABundleFillsItsList) {
  project.Write("assets/UI/Mail/Row.view", "components: [Image: {color: [1, 0, 0]}]");
  project.Write("assets/UI/Mail/Mail.view", R"(
name: Mail
components:
  - Canvas: {}
  - KQViewFormOptions:
      sceneObjectHolderList: [{name: list, sceneObject: !node List}]
children:
  - name: List
    rect: {anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [0, 0]}
    components:
      - Image: {color: [0.1, 0.1, 0.2, 1]}
      - Clip: {}
      - ScrollView: {content: !node List/Content, horizontal: false}
      - VirtualList: {_itemPrefabs: [!asset UI/Mail/Row.view]}
    children:
      - name: Content
        rect: {anchorMin: [0, 1], anchorMax: [1, 1], pivot: [0.5, 1], sizeDelta: [0, 0]}
        components:
          - VerticalLayoutGroup: {spacing: 0}
          - SizeFitter: {vertical: true}
)");
  Start();
  // The view arrives through a callback, so the script has to wait for it before it can copy the
  // slots. `list` is left global for the checks below.
  Play(R"lua(
    local mail
    AssetManager.Instance:LoadPrefab("UI/Mail/Mail.view", function(loaded) mail = loaded[1] end)
    waitFor(function() return mail end)
    local slots = {}
    SceneObject.Instantiate(mail):GetComponent(KQViewFormOptions):CopySceneObjectToLuaTable(slots)
    list = slots.list:GetComponent(VirtualList)
    list:RegOnInitializeItem(function() return {} end)
    list:RegOnRequestItem(function() end)
    list:RegOnDestroyItem(function() end)
    list:Rebuild(1000)
  )lua");
  // Rows are 100 high without spacing, so about 24 fill the 2340 of the canvas, and fewer than 30
  // of the 1000 may be live. After the jump rows come in step by step, hence the 40 steps. The
  // last one then rests on the bottom edge with its centre at 50.
  Lua(R"lua(
    step(2)
    local picture = screenshot()
    for _, y in ipairs {0, picture.height - 1} do shows(picture, picture.width - 1, y, 255, 0, 0) end
    list.scrollRect.verticalNormalizedPosition = 0
    step(40)
    local rows = list:GetRequestedItems()
    assert(#rows < 30, #rows)
    equal(rows[#rows].index, 999)
    near(centre(rows[#rows].sceneObject).y, 50)
  )lua");
}

TEST_F(LaunchTest, TextsAndPropertiesAreLocalizedByTheScripts) {
  project.Write("assets/UI/Fonts/Round.ttf", "a font that is never drawn");
  project.Write("assets/UI/Fonts/Table.asset",
                "LocalizationFonts: {_fontNames: [Default], _fonts: [!asset UI/Fonts/Round.ttf]}");
  Start();
  // The two hooks must exist before the view is built, as the components call them while they
  // wake. Of the two English values the first, 2, wins. A value equal to _emptyValue, or a missing
  // one, falls back to the origin value 9, and the type None calls no hook. A failed load also
  // drops the font that was loaded before.
  Play(R"lua(
    function OnSetLocalizationProperty(_, kind, value) note(kind)(value) end
    function OnLocalizeText(text, key) note(key)(text.font and text.font.name) end
    function localize() view "components: [Text: {}, LocalizeText: {_key: title}]":Destroy() end
    function load(path)
      local done
      FontManager.Instance:LoadFonts(path, function() done = true end)
      waitFor(function() return done end)
    end
    view [[
      components:
        - LocalizationFloat: {_type: Size, _originValue: 9, _languages: [Thai, English, English], _values: [1, 2, 3]}
        - LocalizationFloat: {_type: Unset, _originValue: 9, _emptyValue: -1, _languages: [English], _values: [-1]}
        - LocalizationFloat: {_type: Short, _originValue: 9, _languages: [English]}
        - LocalizationVector2: {_type: None}
    ]]
    equal(heard(), "Size:2 Unset:9 Short:9")
    localize() load("UI/Fonts/Table.asset") localize() load("UI/Fonts/Missing.asset") localize()
    equal(heard(), "title:nil title:Round title:nil")
    load("UI/Fonts/Table.asset")
  )lua");
  EXPECT_THAT(TakeErrors(), HasSubstr("Missing.asset"));
  // The script loaded the table once more at its end, so there is a font for the restart to drop.
  // The script's own functions outlast it.
  RestartGame();
  Lua("localize() equal(heard(), 'title:nil')");
}

}  // namespace

}  // namespace Testing
