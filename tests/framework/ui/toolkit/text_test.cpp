/*
 * Checks how text becomes meshes, embedded objects and clicks. The rich text tests give markup to
 * one RichText component, `words`, and compare the text it shows, the children it makes and the
 * links it reports. The effect tests put presets in the project's configuration before launch,
 * build each sample with show(), and then inspect components, vertices or pixels of a screenshot.
 * Both depend on the order of a quad's four vertices and on meshes being built by a step.
 */
#include "framework/ui/effects/italic.h"
#include "framework/ui/effects/kq_text_effect_setting.h"
#include "framework/ui/rich_text/rich_text.h"
#include "tests/framework/ui/toolkit/toolkit_fixture.h"

namespace Testing {

namespace {

class RichTextTest : public ToolkitTest {
 protected:
  void SetUp() override {
    Start();
    Lua(R"lua(
      assets.label = template "components: [Text: {color: [1, 1, 0], horizontalOverflow: Overflow}]"
      assets.badge = template "{rect: {sizeDelta: [50, 50], pivot: [0, 0]}, components: [Image: {color: [0, 0, 1]}]}"
      root = view [[
        components: [Canvas: {}]
        children:
          - name: Words
            rect: {anchorMin: [0, 1], anchorMax: [0, 1], pivot: [0, 1], sizeDelta: [700, 600]}
            components:
              - RichText: {fontSize: 56, text: "Hello <image id=gem asset=gem /> World"}
              - AssetHolder: {_keys: [gem, label, badge], _objects: [!asset gem, !asset label, !asset badge]}
      ]]
      words = root:Find("Words"):GetComponent(RichText)
      words:RegHyperLinkHandler(note("link"))
    )lua");
  }

  // The middle of a glyph, on the screen.
  Vector2 GlyphAt(std::size_t index) {
    // A glyph has four vertices, and the first and third are opposite corners, so their mean is
    // the middle. Spaces and line breaks have no vertices and aren't counted: in "Hello <image/>
    // World" the image is glyph 5, right after the o.
    const auto words = Get<RichText>("words");
    const auto& vertices = words->GetMesh().vertices;
    return words->GetTransform().TransformPoint(
        (vertices.at(4 * index).position + vertices.at(4 * index + 2).position) / 2.f);
  }
};

TEST_F(RichTextTest, EmbeddedObjectsSitOnTheirPlaceholders) {
  Lua(R"lua(
    equal(words.text, "Hello <quad width=40 height=56 /> World")
    gem = words:GetSceneObject("gem")
    assert(not gem.activeSelf)
    step(2)
    assert(gem.activeSelf)
    words.text = words:GetOriginalText()
    equal(words:GetSceneObject("gem"), gem)
  )lua");
  // The mesh is fetched anew on each call, since a changed height or width lays the text out
  // again. The object's centre is expected 8 below that of its placeholder.
  const auto isOnPlaceholder = [&] {
    const Vector2 off = CentreOf(*Get<SceneObject>("gem")) - GlyphAt(5) + Vector2(0, 8);
    return std::abs(off.x) + std::abs(off.y) < 0.01f;
  };
  EXPECT_TRUE(isOnPlaceholder());
  Lua("words.transform:SetHeight(400) step(2)");
  EXPECT_TRUE(isOnPlaceholder());
  Lua("words.transform:SetWidth(170) step(2)");
  EXPECT_TRUE(isOnPlaceholder());

  // The cases stand alone, as pairs gives them in no fixed order. For the first, 40 * 1.51 = 60.4
  // counts as 61, and the margin of 2.5 makes 63.5. A label is no image, so just its margin of 7
  // remains, and a scale that isn't a number leaves the badge at 50. Later the width goes back to
  // 700, because the 170 set above would wrap the longer text.
  Lua(R"lua(
    local copy = SceneObject.Instantiate(words.sceneObject)
    equal(copy:GetComponent(RichText):GetOriginalText(), words:GetOriginalText())
    equal(copy.transform.childCount, 1)

    for markup, shown in pairs {
      ["<image asset=gem scale=1.51 margin=2.5 />"] = "<quad width=63.5 height=56 />",
      ["<image id=a asset=gem/>"] = "<quad width=0 height=56 />",
      ["<image asset=label margin=7 />"] = "<quad width=7 height=56 />",
      ["<prefab asset=badge scale=x />"] = "<quad width=50 height=56 />",
      ["a<link id=1 >b\nc</link>d<link>"] = "ab\ncd<link>",
      ["<link id=1 >a<image asset=gem /></link>"] = "a<image asset=gem />",
    } do
      words.text = markup
      equal(words.text, shown)
    end
    assert(not IsAlive(gem))

    words.transform:SetWidth(700)
    words.text = "<b>Win</b> <image id=gem asset=gem scale=2 /> and <prefab asset=badge margin=20 />, says " ..
                 "<text id=name asset=label size=40 >Mia</text>. <link id=1 ><color=cyan>Read all the news</color></link> now"
    step(2)
    local at = centre(words:GetSceneObject("gem"))
    shows(screenshot(), math.floor(at.x), math.floor(at.y), 255, 0, 0)
    equal(words:GetSceneObject("name"):GetComponent(Text).fontSize, 40)
    words:ClearNodes()
    equal(words.transform.childCount, 0)
    assert(words.text:find("Win"))
  )lua");
  EXPECT_THAT(TakeWarnings(), HasSubstr("shows tags as plain text"));
}

TEST_F(RichTextTest, OnlyTheGlyphsOfALinkAnswerAClick) {
  Lua(R"lua(words.text = "<link id=7 content=go ><b>a b</b> cdef\ng</link>hijk <link id=8 >l</link>" step())lua");
  // Counted without spaces and the line break, a to g are glyphs 0 to 6, h to k are 7 to 10 and l
  // is 11. Glyphs 7 and 9 share a line with the end of the first link, so one box around both of
  // its lines could take their clicks. The last field is the link's content, which link 8 doesn't
  // have.
  const std::pair<int, const char*> clicks[] = {{0, "link:7:<b>a b</b> cdef\ng:go"},
                                                {6, "link:7:<b>a b</b> cdef\ng:go"},
                                                {7, ""},
                                                {9, ""},
                                                {11, "link:8:l:"}};
  for (const auto& [glyph, expected] : clicks) {
    Person::Tap(GlyphAt(glyph));
    EXPECT_EQ(std::get<std::string>(Lua("return heard()")), expected) << glyph;
  }
}

TEST_F(RichTextTest, HostileMarkupIsShownWithoutHarm) {
  // Each piece is repeated to about 2^20 bytes. The prefab tag has 32, so it comes 32768 times,
  // yet the text may have at most 1000 children.
  Lua(R"lua(
    for _, piece in ipairs {
      "<image ", "<text a>", "<link id=1 >\255\254</link>", "<image asset=gem scale=1e38 margin=-1e38 />",
      "<prefab asset=badge scale=nan />", "<size=<image asset=gem />",
    } do
      words.text = piece:rep(2^20 / #piece)
      step(2)
      assert(words.transform.childCount <= 1000)
    end
    words.text = "<text asset=label size=2147483647 scale=1e9 >W</text><text asset=label size=-5 >W</text>"
    step(2)
    screenshot()
  )lua");
}

class TextEffectTest : public ToolkitTest {
 protected:
  TextEffectTest() {
    // The presets have to be in the project before SetUp launches it.
    project.Write("resources/active_config.yaml", DefaultActiveConfig() + R"(KQTextEffectSetting:
  gradientStringDict: {Gold: [FFFF80FF, FF6000FF], Grey: [CCCCCCFF, 666666FF]}
  shadowStringDict: {Blue: 0000FFFF, Grey: 333333FF}
  shadowDistance: {enabled: true, minDistance: [1, 1], maxDistance: [5, 2], fontSizeDistanceRatio: [20, -10]}
  outlineStringDict: {Red: FF0000FF, Grey: 444444FF}
  italicSlopeDict: {Lean: 0.2}
)");
  }

  void SetUp() override {
    Start();
    // Each show() takes the next row, 150 lower, so pixel checks depend on how many samples came
    // before. Row 1 is centred at y 1170 + 1050 = 2220.
    Lua(R"lua(
      local canvas, rows = view "components: [Canvas: {}]", 0
      function show(components)
        rows = rows + 1
        local object = view(("{rect: {sizeDelta: [900, 120], anchoredPosition: [0, %d]}, components: [%s]}"):format(1200 - rows * 150, components))
        object.transform:SetParent(canvas.transform, false)
        step()
        return object
      end
    )lua");
  }

  // The components are put between single quotes in the script, so they can't contain one
  // themselves. The vertices are returned as a copy.
  std::vector<Vertex> MeshOf(std::string_view components) {
    return Get<Graphic>(fmt::format("show('{}'):GetComponent(Graphic)", components))
        ->GetMesh()
        .vertices;
  }
};

TEST_F(TextEffectTest, PresetsAddChangeAndRemoveTheirEffects) {
  // At font size 80 the shadow's distance is 80 / 20 = 4 and 80 / -10 = -8, which the maximum of 2
  // cuts to -2, and the slope is 0.2 * 80 = 16. Grey swaps in the Grey presets, 0x33 / 255 = 0.2
  // for the shadow, and turning it off restores the custom colour. A name without a preset removes
  // the effect and clears its type.
  Lua(R"lua(
    local object = show "Text: {text: All, fontSize: 80}, TextEffect: {_gradientType: Gold, _outlineType: Red, _shadowType: Blue, _italicType: Lean}"
    local effect = object:GetComponent(TextEffect)
    local shadow, outline = object:GetComponent(Shadow), object:GetComponent(Outline)
    equal(shadow.effectDistance, V(4, -2))
    equal(outline.effectDistance, V(1, -1))
    near(object:GetComponent(Italic).slope, 16)

    effect:SetCustomShadowColor(Color.New(0, 1, 0))
    equal(shadow.effectColor, Color.New(0, 0, 1))
    effect:SetShadowType("Custom")
    effect:SetCustomShadowColor(Color.New(0, 1, 0))
    effect:SetGreyEffect(true)
    near(shadow.effectColor.g, 0.2)
    near(object:GetComponent(ColorGradient).firstColor.r, 0.8)
    effect:SetGreyEffect(false)
    equal(shadow.effectColor, Color.New(0, 1, 0))

    effect:SetShadowType("Unknown")
    effect:SetItalicType("Custom")
    assert(not IsAlive(shadow) and IsAlive(outline) and not object:GetComponent(Italic))
    equal(effect.shadowType .. effect.italicType, "")

    show "Text: {text: '_shadowType: Blue', fontSize: 80}, TextEffect: {_shadowType: Blue}"
    local picture = screenshot()
    -- The stem of the first l: golden from top to bottom and outlined in red, with neither the
    -- shadow nor the slant left beside it.
    shows(picture, 156, 2263, 255, 245, 120) shows(picture, 156, 2209, 255, 105, 7)
    shows(picture, 160, 2239, 255, 0, 0) shows(picture, 163, 2259, 0, 0, 0) shows(picture, 163, 2209, 0, 0, 0)
    -- The blue shadow beside the stem of the h.
    shows(picture, 183, 2079, 255, 255, 255) shows(picture, 188, 2079, 0, 0, 255)
  )lua");
  EXPECT_THAT(TakeWarnings(), HasSubstr("Shadow type must be custom: Blue"));
}

TEST_F(TextEffectTest, MeshesAreSlantedAndSkewed) {
  const auto plain = MeshOf("Text: {text: Ab}");
  const auto slanted = MeshOf("Text: {text: Ab}, Italic: {slope: 6}");
  ASSERT_EQ(slanted.size(), 8u);
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(slanted[i].position - plain[i].position, Vector3(i % 4 < 2 ? 6 : 0, 0, 0)) << i;
  }
  // The rect reaches from (-450, -60) to (450, 60). Vertex 1 is its left top, moved by 40 to -410,
  // and vertex 3 its right bottom, raised by 9 to -51.
  const auto skewed = MeshOf("SkewImage: {_offsetLeftTop: [40, 0], _offsetRightBottom: [0, 9]}");
  EXPECT_EQ(skewed[1].position, Vector3(-410, 60, 0));
  EXPECT_EQ(skewed[3].position, Vector3(450, -51, 0));
  // Three samples were shown above, so this is row 4: 1170 + 1200 - 600 = 1770.
  Lua(R"lua(
    show "SkewImage: {color: [0.3, 0.8, 1], _offsetLeftTop: [120, 0], _offsetRightTop: [120, 0], _offsetRightBottom: [0, 30]}"
    -- Its rect is 900 by 120 around (540, 1770). The top moves right, past the rect, and the right
    -- bottom corner rises.
    local picture = screenshot()
    shows(picture, 1050, 1825, 77, 204, 255) shows(picture, 150, 1825, 0, 0, 0) shows(picture, 980, 1720, 0, 0, 0)
    shows(picture, 540, 1770, 77, 204, 255)
  )lua");
}

TEST(TextEffectDistanceTest, FollowsTheFontSizeWithinItsBounds) {
  // At size 30 a ratio of 10 gives 3, cut to 2, and one of 100 gives 0.3, raised to 1. The ratio's
  // sign passes to the distance, and a ratio of 0 ends at the maximum.
  const std::pair<Vector2, Vector2> cases[] = {
      {{10, -10}, {2, -2}}, {{20, 20}, {1.5f, 1.5f}}, {{-100, 100}, {-1, 1}}, {{0, 15}, {2, 2}}};
  for (const auto& [ratio, expected] : cases) {
    const KQTextEffectDistance rule{
        .minDistance = {1, 1}, .maxDistance = {2, 2}, .fontSizeDistanceRatio = ratio};
    EXPECT_EQ(rule.GetDistance(30), expected) << ratio.x;
  }
}

TEST_F(TextEffectTest, AnExTextDrawsItsShadowThenItsOutlineThenItself) {
  const auto plain = MeshOf("ExText: {text: A}");
  const auto layered =
      MeshOf("ExText: {text: A, shadowEnable: true, outlineEnable: true, gradientEnable: true}");
  // One offset per layer of four vertices: the shadow, four copies for the outline, and the text
  // itself, last so that it is drawn on top. i / 4 picks the layer and i % 4 the corner.
  const Vector2 offsets[] = {{0, -1}, {0, 1}, {1, 0}, {0, -1}, {-1, 0}, {0, 0}};
  ASSERT_EQ(layered.size(), 4 * std::size(offsets));
  for (std::size_t i = 0; i < layered.size(); ++i) {
    const Vector2 off = Vector2(layered[i].position - plain[i % 4].position) - offsets[i / 4];
    EXPECT_NEAR(std::abs(off.x) + std::abs(off.y), 0, 1e-3) << i;
  }
  // Vertices 20 to 23 are the text's own layer, with 21 at the top and 22 at the bottom of its
  // gradient.
  EXPECT_EQ(layered[21].color.r, 255);
  EXPECT_EQ(layered[22].color.r, 0);

  // On a straight slope of 45 degrees the first edge stays in place and leans to the left.
  const auto bent = MeshOf(
      "ExText: {text: A, bendEnable: true, bendOffset: 100, bendCurve: {keys: [[0, 0], [1, 1]]}}");
  // A top corner is half the glyph's height above the middle of its edge, and a turn of 45 degrees
  // moves it left by that half over the root of 2: for a height of 10, 5 / 1.414 = 3.54.
  const float reach = (plain[0].position.y - plain[3].position.y) / 2 / std::sqrt(2.f);
  EXPECT_NEAR(bent[0].position.x, plain[0].position.x - reach, 1e-2);
  EXPECT_NEAR(bent[1].position.y - bent[0].position.y, plain[1].position.x - plain[0].position.x,
              1e-2);
  // After three meshes these are rows 4 to 6, centred at y 1770, 1620 and 1470.
  Lua(R"lua(
    for _, keys in ipairs {
      "gradientEnable: true, gradientBottom: [0, 0.5, 1]",
      "shadowEnable: true, shadowOffset: [5, -5], shadowColor: [1, 0, 0]",
      "outlineEnable: true, outlineOffset: 4, outlineStrength: 8, outlineColor: [0, 0.6, 0]",
    } do
      show(("ExText: {text: Grand opening, fontSize: 80, %s}"):format(keys))
    end
    -- Beside the stem of the r: the gradient's two ends, the shadow in its colour and the alpha of
    -- the default, and the outline on both sides.
    local picture = screenshot()
    shows(picture, 162, 1798, 240, 247, 255) shows(picture, 162, 1756, 2, 129, 255)
    shows(picture, 163, 1619, 255, 255, 255) shows(picture, 168, 1619, 102, 0, 0)
    shows(picture, 157, 1469, 0, 153, 0) shows(picture, 163, 1469, 255, 255, 255) shows(picture, 168, 1469, 0, 153, 0)
  )lua");
}

}  // namespace

}  // namespace Testing
