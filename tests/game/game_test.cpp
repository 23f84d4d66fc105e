/*
 * Runs widgets inside a launched game, mostly from Lua scripts, and checks their callbacks,
 * geometry and screenshot pixels. The base fixture fixes the screen and the settings before the
 * launch, and the derived fixtures then add a view or files and some Lua helpers. Scripts of one
 * test share Lua globals, so a later script can use what the set-up left in `burst`, `relay` or
 * `log`. Time moves by explicit frames, 60 to the second, so the step counts in the tests are
 * durations: 30 steps are half a second. Callbacks append names to `log`, which makes one string
 * comparison check both their order and their number.
 */
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/animation/animator.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/script/thunk.h"
#include "engine/ui/events/event_system.h"
#include "framework/kernel/preferences/kq_player_prefs.h"
#include "game/graphics/image_fill_extend.h"
#include "game/graphics/masked_move_add_ctrl.h"
#include "tests/support/game_fixture.h"
#include "tests/support/screen_support.h"

namespace Testing {
namespace {

// The constructor runs before SetUp, so the profile and the settings file are in place when Launch
// reads them. The 1080 by 1920 screen puts the middle of a canvas at pixel (540, 960), which the
// pixel checks count from: a chip 100 above the middle is looked for at (540, 1060).
class WidgetTest : public GameTest {
 protected:
  WidgetTest() {
    Device::SetProfile({.screen = {1080, 1920}});
    // No debug tools in front of the widgets.
    project.Write("resources/GameSettings.yaml", "_environmentName: Release");
  }

  void SetUp() override {
    Launch();
    // The packer warns that this game for Release keeps the built-in keys.
    TakeWarnings();
    GiveLuaTheScreen();
  }
};

// Ranges whose min equals max make the explosion exact: 100 units at 600 a second take 10 frames,
// and the delay of 0.5 takes 30 more. Converging covers 300 units at 500 to 700 a second, so chips
// arrive about 26 to 36 frames after that. The template sits under an inactive parent, which keeps
// it off the screen itself. Two empty materials still count as two kinds of chip.
class BurstTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    Lua(R"lua(
      screen = view([[
        components: [Canvas: {}]
        children:
          - name: Burst
            components:
              - SpawnAnimCtrl:
                  _itemTemplate: !node Chips/Flat
                  _materials: [~, ~]
                  _layer: Top
                  initRotation: false
                  startScale: {min: 1, max: 1}
                  endScale: {min: 2, max: 2}
                  explodeDirection: [0, 100, 0]
                  explodeSpeed: {min: 600, max: 600}
                  convergeDelay: 0.5
                  convergeSpeed: {min: 500, max: 700}
          - name: Chips
            active: false
            children: [{name: Flat, components: [Image: {color: [1, 1, 0, 1]}]}]
      ]])
      burst, log = screen:Find("Burst"):GetComponent(SpawnAnimCtrl), ""
      from, to = Vector3.New(0, 0, 0), Vector3.New(300, 100, 0)
      burst:OnFirstReach(function() log = log .. "first " end)
      burst:OnComplete(function() log = log .. "complete " end)
      function flying() return burst.transform.childCount end
    )lua");
  }
};

// Frame 35 falls in the wait, with the chip at its full 100 units and still at scale 1. Frame 55
// falls in the convergence, where the scale grows with the distance covered, so at x = 150 it
// would be 1.5. By frame 95 even the slowest chip has arrived. ScaleChip multiplies what is there,
// so two calls take the end scale from 2 to 8. The table `seen` then shows that the second burst
// takes the same five objects, although all of them are now of the second kind.
TEST_F(BurstTest, ChipsExplodeWaitAndConvergeAndTheNextBurstReusesThem) {
  Lua(R"lua(
    burst:Play({3, 2}, from, to)
    equal(flying(), 5)
    local chip, seen = burst.transform:GetChild(0), {}
    for i = 0, 4 do seen[burst.transform:GetChild(i)] = true end
    equal(chip.sceneObject.layer, 4)
    step(35)
    near(chip.localPosition.y, 100)
    near(chip.localPosition.x, 0)
    near(chip.localScale.x, 1)
    shows(screenshot(), 540, 1060, 255, 255, 0)
    step(20)
    near(chip.localScale.x, 1 + chip.localPosition.x / 300)
    equal(log, "")
    step(40)
    equal(log, "first complete ")
    equal(flying(), 0)

    burst:ScaleChip(2)
    burst:ScaleChip(2)
    equal(burst.endScale.max, 8)
    burst:Play({0, 5}, from, to)
    for i = 0, 4 do assert(seen[burst.transform:GetChild(i)]) end
  )lua");
}

// The counts {1, -1} add up to 0, so a check of the total alone would let them through, and twice
// 2000000000 is more than a signed 32-bit integer holds. After the refusals no chip may be left
// behind. A burst of no chips completes inside Play, without a first arrival. With zero speeds and
// no delay a chip must still arrive on the next frame, at its end scale, instead of waiting on a
// division by zero.
TEST_F(BurstTest, BadCountsLeaveNoChipAndZeroSpeedsStillArrive) {
  Lua(R"lua(
    fails("3 kinds of chip, but only 2 materials", burst.Play, burst, {1, 1, 1}, from, to)
    fails("negative", burst.Play, burst, {1, -1}, from, to)
    fails("at most 100000 chips", burst.Play, burst, {2000000000, 2000000000}, from, to)
    local bare = SceneObject.New():AddComponent(SpawnAnimCtrl)
    fails("no pool", bare.Play, bare, {}, from, to)
    equal(flying(), 0)
    burst:Play({0}, from, to)
    equal(log, "complete ")

    burst.explodeDirection, burst.convergeDelay = from, 0
    burst.explodeSpeed, burst.convergeSpeed = RangeFloat.New(0, 0), {min = 0, max = 0}
    burst:Play({1}, from, to)
    local chip = burst.transform:GetChild(0)
    equal(chip.localPosition, from)
    step()
    equal(log, "complete first complete ")
    equal(chip.localScale.x, 2)
  )lua");
}

// Comparing `flying() .. log` checks both at once: "0" means no chips and no callback. The 100 and
// 200 steps outlast one and two whole bursts, which take at most about 76 frames each. A callback
// may replace itself, swap the pool and play again while the burst that called it is still being
// updated; that burst then reports no completion of its own. `replays` stops the completion
// callback from restarting for ever. Destroying the screen at the first arrival must also silence
// the completion.
TEST_F(BurstTest, DisablingStopsItSilentlyAndCallbacksMayDoAnything) {
  Lua(R"lua(
    burst:Play({2}, from, to)
    burst.enabled = false
    burst.enabled = true
    step(100)
    equal(flying() .. log, "0")

    burst:OnFirstReach(function()
      burst:OnFirstReach(function() log = log .. "second " end)
      burst:ReInitPool(screen:Find("Chips/Flat"))
      burst:Play({2}, from, to)
    end)
    burst:Play({1}, from, to)
    step(200)
    equal(flying() .. log, "0second complete ")

    local replays = 1
    burst:OnComplete(function()
      log = log .. "complete "
      if replays == 0 then return end
      replays = 0
      burst:ReInitPool(screen:Find("Chips/Flat"))
      burst:Play({1}, from, to)
    end)
    log = ""
    burst:Play({1}, from, to)
    step(200)
    equal(flying() .. log, "0second complete second complete ")

    log = ""
    burst:OnFirstReach(function() screen:Destroy() end)
    burst:Play({3}, from, to)
    step(100)
    equal(IsAlive(burst), false)
    equal(log, "")
  )lua");
}

// Play makes one update itself, so three steps give four updates, and a chip ends at 40 degrees or
// at -40, read back as 320. Rotation goes by update and not by scaled time, hence the turn at a
// time scale of 0. If each way is equally likely, 5 or fewer of 40 chips on one side comes about
// once in 700,000 runs, so the loose bounds hardly ever fail by chance.
TEST_F(BurstTest, ChipsSpinEitherWayEvenWhenTimeStandsStill) {
  Lua(R"lua(
    burst.timeScale, burst.rotationSpeed = 0, {min = 10, max = 10}
    burst:Play({40}, from, to)
    step(3)
    local turns = {}
    for i = 0, 39 do
      local chip = burst.transform:GetChild(i)
      equal(chip.localPosition, from)
      local turn = math.floor(chip.localEulerAngles.y + 0.5)
      turns[turn] = (turns[turn] or 0) + 1
    end
    -- Four updates of 10 degrees, one way or the other.
    equal(turns[40] + turns[320], 40)
    assert(turns[40] > 5 and turns[320] > 5)
  )lua");
}

// Neither phase has any distance here: the explosion direction is zero, and the start is also the
// target. Progress taken as distance covered over length would be 0/0, so the chip has to count as
// finished and show scale 2 while it waits. The delay still holds: nothing is logged after 29
// frames, and both callbacks have come after 31.
TEST_F(BurstTest, APhaseWithoutLengthIsAtItsEndWhileItWaits) {
  Lua(R"lua(
    burst.explodeDirection = from
    burst:Play({1}, to, to)
    local chip = burst.transform:GetChild(0)
    step()
    equal(chip.localPosition, to)
    equal(chip.localScale.x, 2)
    step(28)
    equal(log, "")
    step(2)
    equal(log, "first complete ")
  )lua");
}

// Hide on a tip that was not shown leaves the object active. While the tip scales in, a press does
// not count and another Show is ignored; passing `error` as both callbacks would expose a call to
// either. Once it is up, the tap callback runs on each frame of a held press, so four steps give
// four taps. The starting scale of 2 must return on the second showing, which shows that scaling
// out to hide does not lose it.
TEST_F(WidgetTest, ATipScalesInHearsEachFrameOfAPressAndHidesByItself) {
  Lua(R"lua(
    local object = view("{transform: {localScale: [2, 2, 2]}, components: [TapShowItem: {_autoHideTime: 3}]}")
    local tip, taps, shown = object:GetComponent(TapShowItem), 0, 0
    tip:Hide()
    step(30)
    equal(object.activeSelf, true)

    tip:Show(function() taps = taps + 1 end, function() shown = shown + 1 end)
    press(Vector2.New(5, 5))
    step(5)
    tip:Show(error, error)
    equal(taps, 0)
    step(25)
    equal(shown, 1)
    taps = 0
    step(4)
    equal(taps, 4)
    release(Vector2.New(5, 5))
    step(150)
    equal(tip:IsShowing(), true)
    step(30)
    equal(object.activeSelf, false)

    tip:Show()
    step(30)
    equal(object.transform.localScale.x, 2)
    tap(Vector2.New(5, 5))
    step(30)
    equal(tip:IsShowing(), false)
  )lua");
}

// The second showing starts 60 frames after the first, so a surviving two-second timer from the
// first would run out by about its frame 90 and shrink the tip. Scale 1 at that point shows that
// Hide ended the old timer, and the hiding by frame 150 comes from the new one. The loop destroys
// the object from inside each of the two callbacks in turn.
TEST_F(WidgetTest, ATipIgnoresShowWhileItScalesOutAndHideEndsItsTimer) {
  Lua(R"lua(
    local object = view("{components: [TapShowItem: {_autoHideTime: 2}]}")
    local tip = object:GetComponent(TapShowItem)
    tip:Show()
    step(30)
    tip:Hide()
    step(5)
    tip:Show(error, error)
    step(25)
    equal(object.activeSelf, false)

    tip:Show()
    step(90)
    equal(object.transform.localScale.x, 1)
    step(60)
    equal(object.activeSelf, false)

    for _, onShowDone in ipairs({false, true}) do
      local doomed = view("{components: [TapShowItem: {}]}")
      local destroy = function() doomed:Destroy() end
      local doomedTip = doomed:GetComponent(TapShowItem)
      if onShowDone then doomedTip:Show(nil, destroy) else doomedTip:Show(destroy) end
      step(30)
      press(Vector2.New(5, 5))
      release(Vector2.New(5, 5))
      equal(IsAlive(doomed), false)
    end
  )lua");
}

// The hole is centred 100 to the right of the middle, at x = 640 with radius 150, so it reaches
// from 490 to 790. A tap at 480 is stopped by the mask, while one at 790, exactly on the edge,
// still reaches the button. The second view starts inactive so that its material can be set before
// the component wakes.
TEST_F(WidgetTest, TheSpotlightShowsAndPassesOnWhatIsInsideItsHole) {
  Lua(R"lua(
    local screen = view([[
      components: [Canvas: {}]
      children:
        - {name: Below, rect: {sizeDelta: [800, 800]}, components: [Image: {color: [0, 1, 0, 1]}, Button: {}]}
        - name: Mask
          rect: {anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [0, 0]}
          components: [Image: {color: [0, 0, 0.4, 1]}, HoleDrawer: {m_Radius: 10}]
    ]])
    local clicks = 0
    screen:Find("Below"):GetComponent(Button).onClick:AddListener(function() clicks = clicks + 1 end)
    screen:Find("Mask"):GetComponent(HoleDrawer):SetCenterRadius(100, 0, 150)
    step()
    local picture = screenshot()
    shows(picture, 780, 960, 0, 255, 0)
    shows(picture, 480, 960, 0, 0, 102)
    tap(Vector2.New(480, 960))
    equal(clicks, 0)
    tap(Vector2.New(790, 960))
    equal(clicks, 1)

    local own, given = view("{active: false, components: [Image: {}, HoleDrawer: {m_Radius: 40}]}"), Material.New("UI/UI Hole")
    own:GetComponent(Image).material = given
    own:SetActive(true)
    step()
    local material = own:GetComponent(Image).material
    assert(material ~= given)
    equal(material.shader .. given:GetFloat("_Radius") .. material:GetFloat("_Radius"), "UI/UI Hole040")
  )lua");
  // The component must put its radius on a copy of the material, not on the one it was given. The
  // joined string "UI/UI Hole040" says so: the given material keeps radius 0 and the copy has 40.
  EXPECT_THAT(TakeOutput(), HasSubstr("Replace image's origin material!"));
}

// Both squares start at red 0.4, which is 102. A cycle of two seconds peaks after 60 frames, where
// brightness 1 doubles the gem to 204 and leaves Sparks at 102; 30 frames later it is halfway
// down, at 0.5. A name that matches nothing leaves the materials alone, and Stop takes the added
// material away again.
TEST_F(WidgetTest, GraphicsBreatheUnlessTheirNameEndsInS) {
  Lua(R"lua(
    local screen = view([[
      components: [Canvas: {}, BrightnessBreathe: {}]
      children:
        - {name: Gem, components: [Image: {color: [0.4, 0, 0, 1]}]}
        - {name: Sparks, rect: {anchoredPosition: [200, 0]}, components: [Image: {color: [0.4, 0, 0, 1]}]}
    ]])
    local breathe, gem = screen:GetComponent(BrightnessBreathe), screen:Find("Gem"):GetComponent(Image)
    fails("must be positive", breathe.PlayBreathe, breathe, 0, 1, 0, "")
    breathe:PlayBreathe(0, 1, 2, "Nowhere")
    equal(gem.material, nil)
    breathe:PlayBreathe(0, 1, 2, "")
    step(60)
    local picture = screenshot()
    shows(picture, 540, 960, 204, 0, 0)
    shows(picture, 740, 960, 102, 0, 0)
    step(30)
    near(gem.material:GetFloat("_Brightness"), 0.5)
    breathe:Stop()
    equal(gem.material, nil)
  )lua");
}

TEST_F(WidgetTest, AnOffsetReachesTheImagesMaterial) {
  const auto view =
      ShowView("components: [Image: {}, MaskedMoveAddCtrl: {m_MainTexOffset: [1, 2]}]");
  // The material is fetched anew on each call, so the check holds even if the component replaces
  // it between frames.
  const auto offset = [&] {
    return view->GetComponent<Image>()->GetMaterial()->GetTextureOffset("_MainTex");
  };
  Step();
  EXPECT_EQ(offset(), Vector2(1, 2));
  view->GetComponent<Game::MaskedMoveAddCtrl>()->SetMainTexOffset({3, 4});
  Step();
  EXPECT_EQ(offset(), Vector2(3, 4));
}

TEST_F(WidgetTest, AnAnimatedOffsetMovesTheTextureOnScreen) {
  // Red on the left half, blue on the right.
  const auto texture = Make<Texture>(100, 100, Color32{255, 0, 0, 255});
  for (int y = 0; y < 100; ++y) {
    for (int x = 50; x < 100; ++x) texture->SetPixel(x, y, {0, 0, 255, 255});
  }
  const auto curve = Make<AnimationCurve>();
  curve->SetKeys({{0, 0}, {1, 1}});
  const auto clip = Make<AnimationClip>();
  // The track names the component and its field as text, with x as a part of the vector, so
  // renaming the field breaks the animation without a compile error.
  clip->tracks.push_back({"", "MaskedMoveAddCtrl", "m_MainTexOffset.x", curve});
  const auto slide = Make<AnimatorController>();
  slide->layers.push_back({{{"slide", clip}}});
  // The resolver can ignore the key because the view refers to one asset, the controller.
  const auto view = ShowView(R"(
    components: [Canvas: {}]
    children:
      - name: Band
        rect: {sizeDelta: [400, 400]}
        components: [Image: {}, MaskedMoveAddCtrl: {}, Animator: {controller: !asset Slide}]
  )",
                             [&](std::string_view, const TypeInfo&) { return slide; });
  view->Find("Band")->GetComponent<Image>()->SetSprite(Sprite::Create(*texture));
  Step();
  // Four tenths across, and nine.
  EXPECT_EQ(TakeScreenshot()->GetPixel(500, 960), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(TakeScreenshot()->GetPixel(700, 960), (Color32{0, 0, 255, 255}));
  // Fifteen frames are a quarter of a second. At an offset of 0.25, the point at 0.4 shows the
  // texture at 0.65, which is blue, and the point at 0.9 shows 1.15, which wraps round to 0.15 and
  // is red. Both colours swap, so a still texture or one that does not repeat would fail.
  for (int frame = 0; frame < 15; ++frame) Step();
  EXPECT_EQ(TakeScreenshot()->GetPixel(500, 960), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(TakeScreenshot()->GetPixel(700, 960), (Color32{255, 0, 0, 255}));
}

TEST_F(WidgetTest, ASlicedFillClipsBordersAndShortensTheCentre) {
  // Borders of 20 on a bar of 200, whose texture is 100 across.
  const auto texture = Make<Texture>(100, 100, Color32{255, 200, 0, 255});
  // The blue square covers just the part inside the borders, so a pixel's colour tells centre from
  // border.
  for (int y = 20; y < 80; ++y) {
    for (int x = 20; x < 80; ++x) texture->SetPixel(x, y, {0, 90, 255, 255});
  }
  // A pivot in the corner makes the mesh positions run from 0 to 200, so the spans below read as
  // plain distances along the bar.
  const auto view = ShowView(R"(
    components: [Canvas: {}]
    children:
      - name: Bar
        rect: {sizeDelta: [200, 200], pivot: [0, 0]}
        components: [ImageFillExtend: {type: Filled, m_SlicedClipMode: true}]
  )");
  const auto image = view->Find("Bar")->GetComponent<Game::ImageFillExtend>();
  image->SetSprite(Sprite::Create(*texture, {.border = {20, 20, 20, 20}}));

  // A full bar is three by three cells, and a cut removes whole columns or rows of three. Borders
  // are cropped: at 0.95 the bar ends at 190, halfway through the border from 180 to 200, so the
  // texture ends at 90. The centre is squeezed instead: at 0.5 it lies between 20 and 100 but
  // still shows texture 20 to 80, where cropping would have ended at 50.
  struct Case {
    int origin;
    float amount;
    int quads;
    // Along the axis: the least and the greatest position, then texture pixel.
    Vector4 span;
  };
  const Case cases[] = {
      {0, 1, 9, {0, 200, 0, 100}},
      {0, 0.95f, 9, {0, 190, 0, 90}},
      {0, 0.05f, 3, {0, 10, 0, 10}},
      {1, 0.05f, 3, {190, 200, 90, 100}},
      {1, 0.95f, 9, {10, 200, 10, 100}},
      {1, 0.5f, 6, {100, 200, 20, 100}},
      {1, 0, 0, {}},
      {0, 0.5f, 6, {0, 100, 0, 80}},
  };
  // The order matters after the loops: the horizontal axis and the last case, the left half, stay
  // set for the screenshot and the checks that follow.
  for (const int axis : {AxisY, AxisX}) {
    for (const Case& test : cases) {
      SCOPED_TRACE(fmt::format("axis {}, origin {}, amount {}", axis, test.origin, test.amount));
      image->SetFillMethod(axis == AxisX ? FillMethod::Horizontal : FillMethod::Vertical);
      image->SetFillOrigin(test.origin);
      image->SetFillAmount(test.amount);
      Step();
      const std::vector<Vertex>& vertices = image->GetMesh().vertices;
      // An assertion, not an expectation, since the corners read below mean nothing if the number
      // of quads is wrong.
      ASSERT_EQ(vertices.size(), test.quads * 4);
      if (vertices.empty()) continue;
      // Texture v runs against the position on the vertical axis, so it is turned round to let one
      // table serve both axes.
      const auto pixel = [axis](const Vertex& v) {
        return 100 * (axis == AxisX ? v.uv.x : 1 - v.uv.y);
      };
      const Vertex& first = vertices.front();
      // The third vertex of a quad is the corner opposite its first, so this one has the greatest
      // position on either axis.
      const Vertex& last = vertices.end()[-2];
      const Vector4 span(first.position[axis], last.position[axis], pixel(first), pixel(last));
      EXPECT_LT(glm::distance(span, test.span), 0.01);
    }
  }
  EXPECT_EQ(TakeScreenshot()->GetPixel(540 + 90, 960 + 100), (Color32{0, 90, 255, 255}));
  // Without its centre the bar loses one cell, whole or cut.
  image->SetFillCenter(false);
  for (const float amount : {1.f, 0.5f}) {
    image->SetFillAmount(amount);
    Step();
    // Nine cells become eight when the bar is whole, and six become five at half.
    EXPECT_EQ(image->GetMesh().vertices.size(), (amount == 1 ? 8 : 5) * 4);
  }
  // Without the mode the same half fill is one plain quad, whatever the borders and the missing
  // centre.
  image->SetSlicedClipMode(false);
  Step();
  EXPECT_EQ(image->GetMesh().vertices.size(), 4);
}

// Shared by the tests of components that pass pointer input on to Lua functions. A test calls Show
// first, which sets the globals its script relies on.
class RelayTest : public WidgetTest {
 protected:
  // Gives the scripts `pass(seconds)` also, which runs frames that each last as long as the game
  // time that they step, since a hold is timed on the wall clock.
  void SetUp() override {
    // The function goes into the Lua state of the launched game, so the launch has to come first.
    WidgetTest::SetUp();
    LuaState::Current().Globals().Set(
        "pass", std::function([this](double seconds) {
          // Rounding keeps a quotient such as 29.9999 from losing a frame: half a second must be
          // 30 frames.
          for (long frame = std::lround(seconds / FrameSeconds); frame > 0; --frame) {
            // A sleep lasts at least as long as asked, so the wall clock does not fall behind the
            // frames and a hold is due by the time a script expects it.
            std::this_thread::sleep_for(std::chrono::duration<double>(FrameSeconds));
            Step();
          }
        }));
  }

  // Gives the scripts `relay`, on a square of 400 around `middle`, and `note(name)` for callbacks.
  void Show(std::string_view component) {
    // Doubled braces come out of the formatting as single ones, and {0} is the component's name,
    // used both to build the pad and to find it. `last` keeps the arguments of the latest
    // callback.
    Lua(fmt::format(R"lua(
      local screen = view([[
        components: [Canvas: {{}}]
        children: [{{name: Pad, rect: {{sizeDelta: [400, 400]}}, components: [Image: {{}}, {0}: {{}}]}}]
      ]])
      relay, middle, log = screen:Find("Pad"):GetComponent({0}), Vector2.New(540, 960), ""
      function note(name) return function(...) log, last = log .. name .. " ", {{...}} end end
      function at(x) return middle + Vector2.New(x, 0) end
      step()
    )lua",
                    component));
  }
};

// Half a second is a click; a full second fires the event and then the Lua function, and neither a
// longer hold nor the release adds anything. The pad reaches 200 from its middle, so moving to 300
// leaves it and cancels the press, even when the hold time then drops to 0. The other mouse button
// does nothing. In the last press a listener destroys the object, and the Lua function after it
// must not be called.
TEST_F(RelayTest, AHoldFiresOnceAndSwallowsItsClick) {
  Show("HoldableButton");
  Lua(R"lua(
    relay.onHold:AddListener(note("event"))
    relay:RegLuaOnHoldEvent(note("hold"))
    relay:RegLuaOnNormalClickEvent(note("click"))
    equal(relay.holdSeconds, 1)
    press(middle)
    pass(0.5)
    release(middle)
    equal(log, "click ")

    press(middle)
    equal(relay:GetButtonState(), 2)
    pass(0.5)
    equal(log, "click ")
    pass(0.5)
    equal(log, "click event hold ")
    pass(1)
    release(middle)
    equal(log, "click event hold ")

    relay.holdSeconds = 1000
    press(middle)
    moveTo(at(300))
    relay.holdSeconds = 0
    step(5)
    release(at(300))
    equal(log, "click event hold ")

    local right = PointerEvent.New()
    right.button, right.position, relay.holdSeconds = 1, middle, 0
    relay:OnPointerDown(right)
    step(5)
    relay:OnPointerUp(right)
    equal(log, "click event hold ")

    relay.onHold:AddListener(function() relay.sceneObject:Destroy() end)
    press(middle)
    equal(log, "click event hold event ")
  )lua");
}

// The second finger moves the pair from 100 to 200 apart, which reports a pinch of 0.5 and no
// move. After it lifts, the finger that remains must not go on dragging. The last drag starts at
// 300, off the pad, so it is ignored too, and the wheel is the one entry in the log. Input after
// the pad is destroyed must reach nothing.
TEST_F(RelayTest, APinchEndsADragForGood) {
  Show("PinchDispatcher");
  Lua(R"lua(
    relay:RegLuaOnMove(note("move"))
    relay:RegLuaOnPinch(note("pinch"))
    relay:RegLuaOnWheel(note("wheel"))
    press(at(-60))
    moveTo(at(-50))
    equal(last[1], Vector2.New(10, 0))
    press(at(50), 1)
    log = ""
    moveTo(at(150), 1)
    equal(log, "pinch ")
    near(last[1], 0.5)
    release(at(150), 1)
    log = ""
    moveTo(middle)
    release(middle)
    drag(at(300), at(400))
    turnWheel(middle, 2)
    equal(log .. last[1], "wheel 2")
    relay.sceneObject:Destroy()
    drag(middle, at(50))
  )lua");
}

TEST_F(RelayTest, WithoutAnEventSystemNoFingerIsOverThePad) {
  Show("PinchDispatcher");
  Lua("relay:RegLuaOnMove(note('move'))");
  // The systems go after Show, so the pad is already live and listening when they disappear.
  for (const Ref<EventSystem>& system : Scene::FindAll<EventSystem>()) system->Destroy();
  for (const auto kind : {PointerChange::Kind::Down, PointerChange::Kind::Move}) {
    // The move lands one pixel to the right of the press, at 541, which would be a drag if the
    // finger counted as over the pad.
    Input::PostPointer({kind, 0, {540 + float(kind == PointerChange::Kind::Move), 960}});
    Step();
  }
  EXPECT_THAT(TakeErrors(), HasSubstr("the scene has no event system"));
  EXPECT_EQ(std::get<std::string>(Lua("return log")), "");
}

// The first finger has already begun its drag when the second presses, so the BeginDrag in the
// final log belongs to the second. The first finger's move to 90 adds no Drag of its own: the
// newer pointer has taken over.
TEST_F(RelayTest, ADragIsForwardedForOnePointerOnly) {
  Show("UIEventNotifier");
  Lua(R"lua(
    for _, name in ipairs({"InitializePotentialDrag", "BeginDrag", "Drag", "EndDrag", "PointerDown",
                           "PointerUp", "PointerClick"}) do
      relay["RegOn" .. name](relay, note(name))
    end
    tap(middle)
    equal(log, "PointerDown InitializePotentialDrag PointerUp PointerClick ")
    press(middle)
    moveTo(at(50))
    moveTo(at(60))
    equal(last[1], at(60))
    equal(last[2], Vector2.New(10, 0))
    press(middle, 1)
    log = ""
    moveTo(at(90))
    moveTo(at(-50), 1)
    equal(log, "BeginDrag Drag ")
  )lua");
}

// The object is inactive before the components are added, so none of them wakes and cleanup cannot
// depend on having woken. Each function captures its own widget, which makes a ring between Lua
// and the widget that holds it. The table has weak values, so it is empty after the collection
// just when every widget has let go.
TEST_F(WidgetTest, AWidgetThatNeverWokeLetsGoOfItsFunctionsAndItsPool) {
  Lua(R"lua(
    local object, weak = SceneObject.New("Sleeper"), setmetatable({}, {__mode = "v"})
    object:SetActive(false)
    for class, setter in pairs({
      SpawnAnimCtrl = "OnComplete", HoldableButton = "RegLuaOnHoldEvent", PlayableUtil = "OnPlayed",
      PinchDispatcher = "RegLuaOnMove", UIEventNotifier = "RegOnDrag",
    }) do
      local widget = object:AddComponent(_G[class])
      weak[class] = function() return widget end
      widget[setter](widget, weak[class])
    end
    object:GetComponent(SpawnAnimCtrl):ReInitPool(SceneObject.New("Chip"))
    object:Destroy()
    step()
    collectgarbage()
    equal(next(weak), nil)
  )lua");
  // The pool made by ReInitPool keeps its objects under this root, so no children means that it
  // was given up as well.
  EXPECT_EQ(Scene::Find("InstancePool")->GetTransform().ChildCount(), 0);
}

// The view leaves the icon scale out, so the 1 in "x1 7 1.5" is its default, between the prefix x
// and the special entry for item 7. Lua counts the list from 1.
TEST_F(WidgetTest, AHolderNamesTheRewardsParts) {
  Lua(R"lua(
    local item = view([[
      components:
        - RewardItemViewHolder:
            {_iconImage: !node Icon, _numText: !node Count, _numPrefix: x, _specialScaleInfos: [{itemId: 7, scale: 1.5}]}
      children: [{name: Icon, components: [Image: {}]}, {name: Count, components: [Text: {}]}]
    ]])
    local holder = item:GetComponent(RewardItemViewHolder)
    equal(holder.IconImage, item:Find("Icon"):GetComponent(Image))
    equal(holder.NumText, item:Find("Count"):GetComponent(Text))
    local special = holder.SpecialScaleInfos[1]
    equal(holder.NumPrefix .. holder.IconScale .. " " .. special.itemId .. " " .. special.scale, "x1 7 1.5")
    local made = SpecialScaleInfo.New()
    made.itemId, made.scale = 3, 2
    equal(made.itemId * made.scale, 6)
  )lua");
}

// Zero needs its own answer in IsPOT, as the usual test n & (n - 1) would accept it. The camera
// case keeps the place in the view: x = 1 is a fifth of size 5, and a fifth of size 10 from a
// camera at 7 gives 9. The fade sets alpha to 0 at once and reaches 0.5 after half its second.
// Ghost has no UI graphic, so by itself it is not hit at the middle of the screen.
TEST_F(WidgetTest, UtilChecksAndShortcuts) {
  KQPlayerPrefs::SetString("DZR.DEVICE_TOKEN", "token");
  Lua(R"lua(
    for value, expected in pairs({[0] = false, [-8] = false, [1] = true, [1024] = true, [6] = false}) do
      equal(Util.IsPOT(value), expected)
    end
    assert(Util.IsTexturePath("a.tga") and not Util.IsTexturePath("a.PNG"))
    assert(Util.IsValidAssetPath("resources/Effect/a") and not Util.IsValidAssetPath("resources/a"))
    equal(Util.BundleSettings.luaBundlePrefix, "lua_")
    assert(not pcall(function() Util.BundleSettings.luaBundlePrefix = "x" end))
    equal(Util.ConvertByteAry(Util.ConvertLuaByteString("a\0b")), "a\0b")
    Util.SetEnv("Beta")
    assert(Util.IsEnv("Beta") and not Util.IsEnv("beta"))
    Util.ClearDeviceToken()
    equal(KQDZRPlugin.New():GetDeviceToken(), "")

    local world = view([[
      children:
        - {name: Near, components: [Camera: {orthographicSize: 5}]}
        - {name: Far, transform: {localPosition: [7, 0, 0]}, components: [Camera: {orthographicSize: 10}]}
        - {name: Ghost, components: [SpriteRenderer: {}, PositionConstraint: {}]}
        - {name: UI, components: [Canvas: {}], children: [{name: A, components: [Image: {}]}, {name: B, components: [Image: {}]}]}
    ]])
    local function camera(name) return world:Find(name):GetComponent(Camera) end
    near(Util.TransPosBetweenCams(Vector3.New(1, 0, 3), camera("Near"), camera("Far")).x, 9)
    local ghost = world:Find("Ghost")
    Util.SetPosConstrains(ghost, world:Find("Far"))
    Util.DoFade2D(world, 0, 1, 1, 1)
    equal(ghost:GetComponent(SpriteRenderer).color.a, 0)
    step(30)
    near(ghost:GetComponent(SpriteRenderer).color.a, 0.5)
    equal(ghost.transform.position.x, 7)
    assert(Util.IsAnyRaycasted({ghost, world:Find("UI/A")}, Vector2.New(540, 960)))
    assert(not Util.IsAnyRaycasted({ghost}, Vector2.New(540, 960)))
  )lua");
  EXPECT_EQ(TakeWarnings(), "Clear DZR DeviceToken!\n");
  // An empty token would also satisfy the script, so this checks that the key itself is gone.
  EXPECT_FALSE(KQPlayerPrefs::HasKey("DZR.DEVICE_TOKEN"));
  EXPECT_EQ(KQPlayerPrefs::GetString("GameSettings.EnvironmentName"), "Beta");

  // The second call passes nil for the material, which has to be ignored without an error.
  const LuaValue material = Lua(R"lua(
    local material = Material.New("UI/Default")
    Util.SetMatVector4(material, "_Area", 1, 2, 3, 4)
    Util.SetMatVector4(nil, "_Area", 0, 0, 0, 0)
    return material
  )lua");
  EXPECT_EQ(std::get<Ref<Object>>(material).As<Material>()->GetVector("_Area"),
            Vector4(1, 2, 3, 4));
}

// The files are written in the constructor so that they exist before SetUp launches the game.
class TimelineTest : public WidgetTest {
 protected:
  TimelineTest() {
    project.Write("assets/Fx/Intro.asset", "TimelineAsset: {duration: 0.5}");
    project.Write("assets/Fx/Intro.view", R"(components:
      - PlayableUtil: {}
      - TimelineDirector: {timeline: !asset Fx/Intro.asset, playOnWake: false})");
  }
};

// The timeline lasts 0.5 seconds but is paused for a whole second, so a pause that let time run
// would log Stopped too early. Resume reports Played again, and the end of the timeline reports
// Stopped by itself. Since playOnWake is off, the callbacks are in place before the first Played.
TEST_F(TimelineTest, TheDirectorsEventsReachTheScript) {
  Play(R"lua(
    equal(SceneObject.New():AddComponent(PlayableUtil):GetDuration(), 0)
    local playable, log = nil, ""
    AssetManager.Instance:LoadPrefab("Fx/Intro.view", function(assets)
      playable = SceneObject.Instantiate(assets[1]):GetComponent(PlayableUtil)
    end)
    waitFor(function() return playable end)
    equal(playable:GetDuration(), 0.5)
    for _, name in ipairs({"Played", "Paused", "Stopped"}) do
      playable["On" .. name](playable, function() log = log .. name .. " " end)
    end
    playable:Play()
    playable:Pause()
    Routine.Wait(1)
    playable:Resume()
    Routine.Wait(1)
    equal(log, "Played Paused Played Stopped ")
  )lua");
}

}  // namespace
}  // namespace Testing
