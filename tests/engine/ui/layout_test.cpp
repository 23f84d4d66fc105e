/*
 * Checks where rects and glyphs end up, and how much is worked out again after a change. Scripts
 * compare world corners through the fixture's spans helper, while the text tests look at generated
 * meshes, with four vertices a glyph, or at measured sizes. Layout groups and the meshes of
 * components follow a change at the next step, so those tests step or take a screenshot before
 * they look.
 */
#include "engine/core/text.h"
#include "engine/render/screen.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/text/glyph_atlas.h"
#include "engine/ui/text/markup.h"
#include "engine/ui/text/text.h"
#include "tests/support/screen_support.h"

namespace Testing {
namespace {

class LayoutTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // Both corners are rounded to whole units and compared as text. The added 0.01 keeps a tiny
    // negative such as -0.001 from being printed as -0, which would differ from 0. Error level 2
    // reports the line of the caller.
    Lua(R"lua(
      function spans(object, left, bottom, right, top)
        local rect = object.transform.rect
        local min = object.transform:TransformPoint(Vector3.New(rect.x, rect.y))
        local max = object.transform:TransformPoint(Vector3.New(rect.x + rect.width, rect.y + rect.height))
        local text = "%.0f %.0f %.0f %.0f"
        local actual = text:format(min.x + 0.01, min.y + 0.01, max.x + 0.01, max.y + 0.01)
        if actual ~= text:format(left, bottom, right, top) then error("it spans " .. actual, 2) end
      end
    )lua");
  }
};

// The anchors give the panel the lower half, 0 to 1170, and the offsets move its edges from there.
// The badge has the default size of 100 and its upper right corner 5 inside the panel's, so it
// ends at 1035 and 1165. SetParent without a second argument keeps the place in the world, and a
// width that is not a number becomes 0.
TEST_F(LayoutTest, RectsFollowTheirAnchorsPivotsAndOffsets) {
  Lua(R"lua(
    local root = view [[
      components: [Canvas: {}]
      children:
        - name: Panel
          rect: {anchorMin: [0, 0], anchorMax: [1, 0.5], offsetMin: [40, 10], offsetMax: [-40, 0]}
          children:
            - name: Badge
              rect: {anchorMin: [1, 1], anchorMax: [1, 1], pivot: [1, 1], anchoredPosition: [-5, -5]}
    ]]
    local panel, badge = root:Find("Panel"), root:Find("Panel/Badge")
    spans(root, 0, 0, 1080, 2340)
    spans(panel, 40, 10, 1040, 1170)
    spans(badge, 935, 1065, 1035, 1165)

    panel.transform.offsetMax = Vector2.New(-540, -170)
    spans(panel, 40, 10, 540, 1000)
    spans(badge, 435, 895, 535, 995)
    badge.transform.position = Vector3.New(540, 1000)
    equal(badge.transform.anchoredPosition, Vector2.New(0, 0))
    badge.transform:SetParent(root.transform)
    spans(badge, 440, 900, 540, 1000)
    badge.transform.sizeDelta = Vector2.New(0 / 0, 10)
    equal(badge.transform.sizeDelta, Vector2.New(0, 10))
  )lua");
}

// The scale comes from the width, 1080 / 540 = 2, until a match of 1 takes the height, 2340 / 585
// = 4. The inner canvas has that same 4 whatever its own scaler says, and fills Safe, the lower
// half. Its centre therefore stays at pixel (540, 585) when a camera shows the layer.
TEST_F(LayoutTest, ARootCanvasCoversTheScreenAndAnInnerOneItsParent) {
  Lua(R"lua(
    local layer = view [[
      components: [Canvas: {}, CanvasScaler: {referenceResolution: [540, 585]}]
      children: [{name: Safe, rect: {anchorMin: [0, 0], anchorMax: [1, 0.5], sizeDelta: [0, 0]}}]
    ]]
    equal(layer.transform.rect, Rect.New(-270, -585, 540, 1170))
    local form = view "components: [Canvas: {}, CanvasScaler: {referenceResolution: [100, 100]}]"
    form.transform:SetParent(layer:Find("Safe").transform, false)
    spans(form, 0, 0, 1080, 1170)
    layer:GetComponent(CanvasScaler).matchWidthOrHeight = 1
    equal(form:GetComponent(Canvas).scaleFactor, 4)
    spans(form, 0, 0, 1080, 1170)

    local camera = SceneObject.New("Camera"):AddComponent(Camera)
    camera.transform.position = Vector3.New(3, 4, -10)
    layer:GetComponent(Canvas).worldCamera = camera
    step()
    local centre = camera:WorldToScreenPoint(form.transform.position)
    near(centre.x, 540) near(centre.y, 585)
    near(camera:ScreenToWorldPoint(Vector3.New(540, 2340, 10)).y, 9)
  )lua");
}

// Inside its padding the column has 450. Its height is 5 + 70 + 10 + 40 + 15 = 140, as Aside takes
// no part. A gets its preferred 150 and B, being flexible, the other 300. With only 100 inside, A
// shrinks, but not below its minimum of 50. In the end the row is as high as B, 20, and starts at
// 15 + 200 + 10 = 225.
TEST_F(LayoutTest, GroupsShareOutTheirRoomAndFollowEveryChange) {
  Lua(R"lua(
    local root = view [[
      components: [Canvas: {}]
      children:
        - name: Column
          rect: {anchorMin: [0, 0], anchorMax: [0, 0], pivot: [0, 0], sizeDelta: [500, 0]}
          components:
            - VerticalLayoutGroup: {spacing: 10, padding: {left: 20, right: 30, top: 5, bottom: 15}}
            - SizeFitter: {vertical: true}
          children:
            - {name: Plain, rect: {sizeDelta: [0, 70]}}
            - {name: Aside, components: [LayoutElement: {ignoreLayout: true}]}
            - name: Row
              components: [HorizontalLayoutGroup: {}]
              children:
                - {name: A, components: [LayoutElement: {minWidth: 50, preferredWidth: 150, preferredHeight: 40}]}
                - {name: B, components: [LayoutElement: {flexibleWidth: 1, preferredHeight: 20}]}
    ]]
    local column = root:Find("Column")
    step()
    spans(column, 0, 0, 500, 140)
    spans(column:Find("Plain"), 20, 65, 470, 135)
    spans(column:Find("Row/A"), 20, 15, 170, 55)
    spans(column:Find("Row/B"), 170, 15, 470, 55)

    column.transform.sizeDelta = Vector2.New(150, 140)
    column:Find("Plain"):SetActive(false)
    step()
    spans(column, 0, 0, 150, 60)
    spans(column:Find("Row/A"), 20, 15, 120, 55)

    column:Find("Plain"):SetActive(true)
    column:Find("Plain").transform:SetAsLastSibling()
    column:Find("Plain").transform.sizeDelta = Vector2.New(0, 200)
    column:Find("Row/A"):Destroy()
    step()
    spans(column:Find("Plain"), 20, 15, 120, 215)
    spans(column:Find("Row/B"), 20, 225, 120, 245)
  )lua");
}

TEST_F(LayoutTest, OnlyWhatChangedIsBuiltAgain) {
  const auto root = ShowView(R"(
    components: [Canvas: {}]
    children:
      - name: A
        components: [VerticalLayoutGroup: {}, SizeFitter: {vertical: true}]
        children: [{name: Label, components: [Text: {text: one}]}, components: [Image: {}]]
      - components: [VerticalLayoutGroup: {}]
        children: [components: [Text: {text: other}]]
  )");
  // The counters are not reset here, so only differences from the values taken after the first
  // picture mean anything.
  const auto work = [] { return std::tuple(Layout::RebuildCount(), Graphic::RebuildCount()); };
  TakeScreenshot();
  const auto [layouts, meshes] = work();
  const auto revision = Screen::Revision();
  Step(3);
  EXPECT_EQ(work(), std::tuple(layouts, meshes));
  EXPECT_EQ(Screen::Revision(), revision);

  const auto label = root->Find("A/Label")->GetComponent<Text>();
  // Measured while the text is a single line, as the height expected below is three of these plus
  // the 100 of the image.
  const float line = label->PreferredHeight();
  label->SetText("one two three");
  Step(3);
  // One layout and one mesh: the image keeps its size, and the second group is left alone.
  EXPECT_EQ(work(), std::tuple(layouts + 1, meshes + 1));
  EXPECT_NEAR(UIRect::Of(*root->Find("A")).Size().y, 3 * line + 100, 2);
  EXPECT_NE(Screen::Revision(), revision);
}

Mesh MeshOf(std::string_view text, TextSettings settings = {.area = {0, -500, 1000, 500}}) {
  Mesh mesh;
  GenerateText(text, settings, mesh);
  return mesh;
}

TEST_F(LayoutTest, EachVisibleCharacterIsOneGlyph) {
  // Blanks and breaks draw nothing, and neither do known tags, even when closed out of order or
  // never opened. An unknown or unfinished tag is plain text, so the fourth case gives 5 + 1 + 2 =
  // 8. In the last one the stray byte and both bytes of the cut sequence count singly, which makes
  // 4 with the whole letter.
  const std::pair<std::string_view, std::size_t> cases[] = {
      {"a b\n\tc ", 3},
      {"<b>a</b><i><color=red>b</i></color><size=90>c</size><material=1>d</material>", 4},
      {"</b></size>a<quad width=4 height=4 />", 2},
      {"<big>a<b", 8},
      {"\xff\xe4\xb8汉", 4},
  };
  for (const auto& [text, glyphs] : cases) {
    EXPECT_EQ(MeshOf(text).vertices.size(), 4 * glyphs) << text;
    EXPECT_EQ(CountGlyphs(text), glyphs) << text;
  }

  // Vertices 0 to 3 belong to a, 4 to 7 to the quad and 8 to 11 to b. A glyph starts at its upper
  // left and goes on clockwise, so its second vertex is to the right of the first and its fourth
  // below it.
  const Mesh mesh = MeshOf("<color=#00ff0080>a</color><quad width=42.5 height=28 />b");
  EXPECT_EQ(mesh.vertices[0].color, (Color32{0, 255, 0, 128}));
  EXPECT_EQ(mesh.vertices[8].color, (Color32{255, 255, 255, 255}));
  EXPECT_EQ(mesh.vertices[5].position - mesh.vertices[4].position, Vector3(42.5f, 0, 0));
  EXPECT_EQ(mesh.vertices[7].position - mesh.vertices[4].position, Vector3(0, -28, 0));
  EXPECT_GE(mesh.vertices[8].position.x, mesh.vertices[5].position.x);
}

TEST_F(LayoutTest, TextWrapsAlignsAndTruncates) {
  const Vector2 word = MeasureText("word", {.wraps = false});
  TextSettings settings{.area = {0, 0, word.x * 1.6f, word.y * 2}};
  // The area is 1.6 words wide. Trailing blanks do not start a line, a word too long for one is
  // broken, so that four words' length takes 3 lines, and Han letters may break without a blank
  // between them.
  const std::pair<std::string_view, int> cases[] = {{"", 1},          {"word    ", 1},
                                                    {"word word", 2}, {"wordwordwordword", 3},
                                                    {"a\n\nb", 3},    {"a 汉汉汉汉汉汉汉", 2}};
  for (const auto& [text, lines] : cases) {
    EXPECT_NEAR(MeasureText(text, settings).y, lines * word.y, 2) << text;
  }

  settings.truncates = true;
  settings.alignment = TextAnchor::UpperRight;
  const Mesh mesh = MeshOf("word word word", settings);
  // The area has room for two lines, so the third word is dropped and 8 glyphs stay. Vertices 13
  // and 29 are the upper right corners of each line's last letter, which must meet at the right
  // edge.
  ASSERT_EQ(mesh.vertices.size(), 4u * 8);
  EXPECT_NEAR(mesh.vertices[13].position.x, settings.area.width, 4);
  EXPECT_EQ(mesh.vertices[13].position.x, mesh.vertices[29].position.x);
}

TEST_F(LayoutTest, HostileTextIsBoundedAndLeavesOtherTextsIntact) {
  const auto root = ShowView(R"(
    components: [Canvas: {}]
    children:
      - {name: Calm, components: [Text: {text: I, fontSize: 150, alignment: MiddleCenter}]}
      - {name: Wild, rect: {anchoredPosition: [9000, 0]}, components: [Text: {}, Outline: {}]}
  )");
  const auto wild = root->Find("Wild")->GetComponent<Text>();
  std::string everySize;
  // Three glyphs at each of 129 sizes make the atlas grow, which is when the calm text could be
  // left with outdated places in it.
  for (int size = 1; size < 130; ++size) everySize += fmt::format("<size={}>MW@", size);
  for (const std::string& text :
       {std::string(1 << 20, '<'), std::string(1 << 20, '\n'), everySize,
        std::string("<size=1e99>a<size=nan>b<quad width=inf height=-1 /><color=#>c")}) {
    wild->SetText(text);
    EXPECT_EQ(TakeScreenshot()->GetPixel(540, 1170), (Color32{255, 255, 255, 255}));
  }
  EXPECT_GT(GlyphAtlas::Shared().GetTexture().Width(), 1024);

  wild->SetFont(Make<Font>("not a font"));
  EXPECT_GT(wild->PreferredWidthOf("a"), 0);
  EXPECT_THAT(TakeWarnings(), HasSubstr("cannot be read"));
}

// Until texts stop showing half of what the largest atlas holds, starting it over finds little more
// room, and would cost each frame that lays out a text the rebuilding of all of them.
TEST_F(LayoutTest, GlyphsThatTheLargestAtlasCannotHoldStayBlankUntilTextsMakeRoom) {
  const auto root = ShowView(R"(
    components: [Canvas: {}]
    children: [{name: Crowd, components: [Text: {}]}, {name: Score, components: [Text: {}]}]
  )");
  const auto crowd = root->Find("Crowd")->GetComponent<Text>();
  const auto score = root->Find("Score")->GetComponent<Text>();
  std::string letters = "<size=200>";
  for (char32_t letter = U'\u4e00'; letter < U'\u4e00' + 2040; ++letter) {
    AppendCharacter(letters, letter);
  }
  // A glyph without a place in the atlas keeps its vertices but has texture coordinates of zero.
  const auto scoreShows = [&] { return score->GetMesh().vertices.at(0).uv != Vector2(0); };

  const std::function<void()> waysToMakeRoom[] = {
      [&] { crowd->SetText("Fits"); },
      [&] { crowd->GetSceneObject().SetActive(false); },
  };
  for (const auto& makeRoom : waysToMakeRoom) {
    crowd->GetSceneObject().SetActive(true);
    crowd->SetText(letters);
    Step();
    // Starting the atlas over replaces the texture, so a changed address below means that this has
    // happened.
    const Texture* const full = &GlyphAtlas::Shared().GetTexture();
    EXPECT_EQ(full->Width(), GlyphAtlas::MaxSide);
    for (int frame = 0; frame < 10; ++frame) {
      const std::size_t meshes = Graphic::RebuildCount();
      score->SetText(fmt::format("Score {}", frame));
      Step();
      // The one mesh is the score's own; more would mean that the crowd is rebuilt along with it.
      EXPECT_EQ(Graphic::RebuildCount(), meshes + 1);
      EXPECT_FALSE(scoreShows());
    }
    // It still shows every glyph that it showed.
    crowd->SetText(letters + "A");
    Step();
    EXPECT_EQ(&GlyphAtlas::Shared().GetTexture(), full);

    makeRoom();
    Step();
    EXPECT_NE(&GlyphAtlas::Shared().GetTexture(), full);
    EXPECT_TRUE(scoreShows());
  }
  // The atlas overflows in both turns of the loop, yet the warning comes once.
  EXPECT_EQ(TakeWarnings(),
            "The glyph atlas cannot hold every glyph shown; those left over are blank\n");
}

}  // namespace
}  // namespace Testing
