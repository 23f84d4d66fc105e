/*
 * Renders small canvases described in Lua and compares single pixels with the colours expected
 * there. The fixture leaves a root canvas, a four-coloured sprite and two helpers in the Lua
 * state, from which the tests build their scenes. Pixels count from the lower left, and a box is
 * placed by its centre.
 */
#include "engine/ui/canvas/canvas_walk.h"
#include "engine/ui/debug/built_in_templates.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text.h"
#include "tests/support/screen_support.h"

namespace Testing {
namespace {

class DrawingTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // Red and green above, blue and white below.
    const auto texture = Make<Texture>(60, 60);
    // Rows count from the bottom, and the index is worked out in whole numbers from left to right:
    // x 45, y 10 gives 0 * 2 + 1, white; x 10, y 45 gives 1 * 2 + 0, red.
    const Color32 quarters[] = {
        {0, 0, 255, 255}, {255, 255, 255, 255}, {255, 0, 0, 255}, {0, 255, 0, 255}};
    for (int y = 0; y < 60; ++y) {
      for (int x = 0; x < 60; ++x) texture->SetPixel(x, y, quarters[y / 30 * 2 + x / 30]);
    }
    // The left border of 40 reaches past the colour change at 30, so an unstretched slice shows
    // both red and green.
    state->Globals().Set("quarters", Sprite::Create(*texture, {.border = {40, 10, 10, 40}}));
    Lua(R"lua(
      root = view "components: [Canvas: {}]"
      function box(x, y, components)
        local object = view(("{rect: {sizeDelta: [200, 200]}, components: [%s]}"):format(components))
        object.transform:SetParent(root.transform, false)
        object.transform.position = Vector3.New(x, y)
        return object
      end
      function pictured(x, y, fields)
        local image = box(x, y, "Image: {" .. (fields or "") .. "}"):GetComponent(Image)
        image.sprite = quarters
        return image
      end
    )lua");
  }
};

// A box of 200 at (150, 150) covers pixels 50 to 249. The sliced one begins at 300 with its border
// unscaled, so 325 is red and 335 green. Both the quarter turn and the mirroring bring green to
// the upper left.
TEST_F(DrawingTest, ImagesAreSimpleSlicedTurnedAndFilled) {
  // The sampled points keep off the diagonals, since a half filled Radial90 is cut along one;
  // (-80, -70) lies just on its drawn side. No quarter of the sprite is black, so black means not
  // drawn.
  Lua(R"lua(
    pictured(150, 150)
    pictured(400, 150, "type: Sliced, fillCenter: false")
    pictured(650, 150).transform.localEulerAngles = Vector3.New(0, 0, 90)
    pictured(900, 150).transform.localScale = Vector3.New(-1, 1, 1)
    -- Which of the points near the corners are drawn: upper left, upper right, lower right, lower left.
    local fills = {
      {"Horizontal, fillOrigin: 1", "-xx-"}, {"Vertical", "--xx"}, {"Radial360", "x--x"},
      {"Radial360, fillOrigin: 1, fillClockwise: false", "xx--"}, {"Radial180", "x--x"},
      {"Radial180, fillOrigin: 1", "xx--"}, {"Radial90", "x--x"}, {"Radial90, fillOrigin: 2", "-xx-"},
    }
    local function place(i) return 150 + i % 4 * 250, 400 + math.floor((i - 1) / 4) * 250 end
    for i, fill in ipairs(fills) do
      local x, y = place(i)
      pictured(x, y, "type: Filled, fillAmount: 0.5, fillMethod: " .. fill[1])
    end

    local picture = screenshot()
    shows(picture, 50, 249, 255, 0, 0) shows(picture, 249, 50, 255, 255, 255) shows(picture, 49, 249, 0, 0, 0)
    shows(picture, 325, 245, 255, 0, 0) shows(picture, 335, 245, 0, 255, 0) shows(picture, 400, 150, 0, 0, 0)
    shows(picture, 600, 200, 0, 255, 0) shows(picture, 600, 100, 255, 0, 0)
    shows(picture, 850, 200, 0, 255, 0)
    for i, fill in ipairs(fills) do
      local x, y = place(i)
      local drawn = ""
      for _, at in ipairs {{-80, 60}, {80, 70}, {80, -60}, {-80, -70}} do
        drawn = drawn .. (picture:GetPixel(x + at[1], y + at[2]) == Color.New(0, 0, 0) and "-" or "x")
      end
      equal(fill[1] .. drawn, fill[1] .. fill[2])
    end
  )lua");
}

// As the later sibling, green covers red unless the canvas of its own raises red. White at half
// alpha over black gives 128.
TEST_F(DrawingTest, SortingGroupsAndClipsDecideWhatIsSeen) {
  Lua(R"lua(
    local raised = box(200, 200, "Image: {color: [1, 0, 0]}, Canvas: {overrideSorting: true, sortingOrder: 1}")
    box(250, 200, "Image: {color: [0, 1, 0]}")
    local frame = box(600, 200, "Clip: {}, CanvasGroup: {alpha: 0.5}")
    local vast = box(600, 200, "Image: {}").transform
    vast:SetParent(frame.transform)
    vast.sizeDelta = Vector2.New(1e7, 1e7)

    local picture = screenshot()
    shows(picture, 250, 200, 255, 0, 0)
    shows(picture, 500, 100, 128, 128, 128) shows(picture, 499, 100, 0, 0, 0) shows(picture, 500, 99, 0, 0, 0)
    raised:GetComponent(Canvas):Destroy()
    shows(screenshot(), 250, 200, 0, 255, 0)
    root:GetComponent(Canvas).enabled = false
    shows(screenshot(), 250, 200, 0, 0, 0)
  )lua");
}

// The offset texture wraps round: the centre reads u 0.5 - 0.75 = -0.25, taken as 0.75, and v
// 0.75, which is green. The hole lies at (540 + 60, 1170 + 30), and a spot of the veil drawn twice
// would show 191 instead of 128.
TEST_F(DrawingTest, EachShaderIsDrawn) {
  Lua(R"lua(
    local function shaded(image, shader)
      image.material = Material.New(shader)
      return image.material
    end
    shaded(pictured(150, 150), "UI/Grey")
    shaded(pictured(400, 150, "color: [0.4, 0.4, 0.4]"), "KQ/UI/Additive"):SetFloat("_Brightness", 0.5)
    shaded(pictured(650, 150), "UI/Default"):SetTextureOffset("_MainTex", Vector2.New(-0.75, 0.25))
    local veil = box(540, 1170, "Image: {color: [1, 1, 1, 0.5]}"):GetComponent(Image)
    veil.transform.sizeDelta = Vector2.New(1080, 1000)
    local hole = shaded(veil, "UI/UI Hole")
    hole:SetFloat("_CenterX", 60) hole:SetFloat("_CenterY", 30) hole:SetFloat("_Radius", 200)

    local picture = screenshot()
    shows(picture, 100, 200, 76, 76, 76)
    shows(picture, 350, 200, 153, 0, 0)
    shows(picture, 570, 70, 0, 0, 255) shows(picture, 650, 150, 0, 255, 0) shows(picture, 730, 230, 0, 0, 255)
    -- No seam between the pieces shows, and none is drawn twice.
    for x = 0, 1079, 3 do
      for y = 900, 1500, 7 do
        local distance = math.sqrt((x - 600) ^ 2 + (y - 1200) ^ 2)
        if distance > 203 then shows(picture, x, y, 128, 128, 128) end
        if distance < 197 then shows(picture, x, y, 0, 0, 0) end
      end
    end
  )lua");
}

// The shadow is looked for 40 to the right of the letter, the outline 15 from the middle of its
// stem, beyond the white.
TEST_F(DrawingTest, EffectsReworkTheGlyphs) {
  Lua(R"lua(
    local letter = "Text: {text: I, fontSize: 200, alignment: MiddleCenter}, "
    box(200, 200, letter .. "Shadow: {effectColor: [1, 0, 0, 1], effectDistance: [40, -10]}")
    box(450, 200, letter .. "Outline: {effectColor: [0, 1, 0, 1], effectDistance: [10, 10]}")
    box(700, 200, letter .. "ColorGradient: {mode: Local, firstColor: [1, 0, 0], secondColor: [0, 0, 1]}")
    local sample = box(540, 700, [[Text: {fontSize: 40, text: "Plain, <b>bold</b>, <i>italic</i>,
      <color=orange>coloured</color>, <size=70>large</size> and <quad width=80 height=40 /> wrapped words."}]])
    sample.transform.sizeDelta = Vector2.New(800, 300)

    local picture = screenshot()
    shows(picture, 200, 200, 255, 255, 255) shows(picture, 240, 200, 255, 0, 0)
    shows(picture, 435, 200, 0, 255, 0) shows(picture, 450, 200, 255, 255, 255) shows(picture, 465, 200, 0, 255, 0)
    assert(picture:GetPixel(700, 265).r > 0.8 and picture:GetPixel(700, 140).b > 0.8)
  )lua");
}

// The six pictures make one call, though their colours differ. The grey one among them lies off
// the screen, from -600 to -400, and must not split them. The five unclipped texts are the second
// call, whatever their size, and the clipped one is the third.
TEST_F(DrawingTest, NeighboursThatShareTextureMaterialAndClipAreOneCall) {
  Lua(R"lua(
    for i = 1, 5 do pictured(100 * i, 200, "color: [1, 1, 0." .. i .. "]") end
    pictured(-500, 200).material = Material.New("UI/Grey")
    pictured(100, 200)
    for i = 1, 5 do box(100 * i, 500, "Text: {text: <b>a</b>b, fontSize: " .. 20 * i .. "}") end
    box(100, 800, "Clip: {}, Text: {text: clipped}")
    step()
  )lua");
  DrawList list;
  DrawCanvases(list);
  EXPECT_EQ(list.Calls().size(), 3u);
}

TEST_F(DrawingTest, TheReporterShowsTheLatestLinesOnceItIsTapped) {
  EXPECT_FALSE(BuiltInTemplates::Find("Nothing"));
  const auto reporter = SceneObject::Instantiate(*BuiltInTemplates::Find("Reporter"));
  for (int line = 0; line < 100; ++line) Console::Log(fmt::format("line {}.", line));
  Console::Warn("<size=900>a warning");
  const auto text = reporter->Find("Panel/Lines")->GetComponent<Text>();
  EXPECT_FALSE(text->IsActiveAndEnabled());

  Person::Tap(CentreOf(*reporter->Find("Tab")));
  TakeScreenshot();
  EXPECT_THAT(text->GetText(), HasSubstr("line 99."));
  EXPECT_THAT(text->GetText(), Not(HasSubstr("line 9.")));
  EXPECT_LT(text->PreferredWidth(), 400);
}

}  // namespace
}  // namespace Testing
