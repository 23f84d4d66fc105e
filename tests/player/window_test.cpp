/*
 * Plays one form in the real player without asking for headless play. One test gives it no display
 * and looks at the screenshot it leaves. The other starts a virtual X server, moves the pointer
 * and presses keys with `xdotool`, and waits for the lines that the form's scripts print in
 * answer. Those steps build on each other, since focus, pointer position and scroll offset carry
 * over.
 */
#include <algorithm>

#include "engine/assets/texture.h"
#include "engine/core/text.h"
#include "engine/device/files.h"
#include "tests/support/game_fixture.h"
#include "tests/support/screen_support.h"

namespace Testing {
namespace {

// From the top of a 400 x 600 screen: a red button, a link, a field, and a list on the remaining
// half.
constexpr std::string_view Form = R"lua(
  local function add(parent, top, height, ...)
    local object = SceneObject.New("Part")
    object.transform:SetParent(parent.transform, false)
    local rect = object:AddComponent(UIRect)
    rect.anchorMin, rect.anchorMax = Vector2.New(0, 1), Vector2.New(1, 1)
    rect.offsetMin, rect.offsetMax = Vector2.New(0, -top - height), Vector2.New(0, -top)
    local last
    for _, class in ipairs {...} do last = object:AddComponent(class) end
    return last
  end

  function main()
    local canvas = SceneObject.New("Form"):AddComponent(Canvas)
    local button = add(canvas, 0, 110, Image, Button)
    button.targetGraphic.color = Color.New(1, 0, 0)
    button.onClick:AddListener(function() print("clicked") end)

    local words = add(canvas, 110, 40, RichText)
    words.text = "<link id=7 >MMMMMMMM</link>"
    words:RegHyperLinkHandler(function(id) print("link " .. id) end)

    local field = add(canvas, 150, 150, Text, InputField)
    field.textComponent = field.targetGraphic
    field.onEndEdit:AddListener(function(text) print("typed " .. text) end)

    local list = add(canvas, 300, 300, Image, Clip, ScrollView)
    local fitter = add(list, 0, 0, VerticalLayoutGroup, SizeFitter)
    fitter.vertical = true
    list.content = fitter.transform
    list.content.pivot = Vector2.New(0.5, 1)
    local row = SceneObject.New("Row")
    row:AddComponent(Image)
    local rows = list.sceneObject:AddComponent(VirtualList)
    rows:SetItemPrefabs({row})
    rows:RegOnInitializeItem(function() return {} end)
    rows:RegOnRequestItem(function(item) print("row " .. item.index) end)
    rows:RegOnDestroyItem(function() end)
    rows:Rebuild(1000)
    list.inertia = false
    list.onValueChanged:AddListener(function()
      print("scrolled " .. math.floor(list.content.offsetMax.y / 50 + 0.5) * 50)
    end)

    Frame.OnUpdate(function()
      if field.isFocused ~= focused then print("focused " .. tostring(field.isFocused)) end
      focused = field.isFocused
    end)
  end
)lua";

class WindowTest : public testing::Test {
 protected:
  // On the small screen, and without "--headless".
  std::vector<std::string> WindowedCommand(std::vector<std::string> options) {
    project.WriteMain(Form);
    project.Install();
    options.insert(options.end(), {"--device", folder.Write("device.yaml", "screen: [400, 600]")});
    auto command = project.PlayerCommand(options);
    // `PlayerCommand` puts this option in by itself, and with it the player would not look for a
    // display at all.
    std::erase(command, "--headless");
    return command;
  }

  TempFolder folder;
  Project project{folder};
};

TEST_F(WindowTest, WithoutADisplayItPlaysHeadlessAndStillTakesTheScreenshot) {
  const std::string path = folder.Path("shot.png");
  const Outcome outcome =
      RunProgram(WindowedCommand({"--screenshot", path, "--frames", "4000", "--fps", "0"}),
                 {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER=dummy"});
  EXPECT_THAT(outcome.err, HasSubstr("playing headless"));
  // Stops here on failure, since there may be no picture to decode.
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const auto picture = Texture::Decode(Files::Read(path));
  EXPECT_EQ(picture->Size(), Vector2(400, 600));
  // Rows of pixels count from the bottom. The button fills the top 110 of 600, so 490 to 600 here,
  // and 500 is inside it. The field lies 150 to 300 from the top, which is 300 to 450 here, so 400
  // falls on its empty, black part.
  EXPECT_EQ(picture->GetPixel(200, 500), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(picture->GetPixel(200, 400), (Color32{0, 0, 0, 255}));
}

TEST_F(WindowTest, TheMouseAndTheKeysReachTheScripts) {
  // The display is too low for the screen, so the window shows it at three quarters.
  Process server({"/usr/bin/Xvfb", "-displayfd", "1", "-screen", "0", "800x500x24", "-noreset"});
  // With `-displayfd 1` the server picks a free display and writes its number and a newline to its
  // output once it is ready. An output of `5` gives `DISPLAY=:5` below.
  ASSERT_TRUE(server.WaitForOutput("\n")) << server.Err();
  const std::string display = fmt::format("DISPLAY=:{}", Trim(server.Out()));
  // The D-Bus library that SDL loads leaks at exit, so leaks are not checked here.
  Process player(WindowedCommand({}),
                 {display, "SDL_VIDEODRIVER=x11", "SDL_RENDER_DRIVER=software",
                  "SDL_FRAMEBUFFER_ACCELERATION=0", "LSAN_OPTIONS=detect_leaks=0"});
  // The form's first update prints this, because `focused` is still nil and differs from false.
  // From then on the form is there to be clicked.
  ASSERT_TRUE(player.WaitForOutput("focused false\n")) << player.Err();

  // The words of `steps` become further `xdotool` commands after the search, in which `%1` is the
  // first window found. Waiting for the answer keeps one step from overtaking another.
  const auto act = [&](std::string_view steps, std::string_view expected) {
    std::vector<std::string> command = {"/usr/bin/xdotool", "search", "--name", "kq-player"};
    for (const std::string_view word : Split(steps, ' ')) command.emplace_back(word);
    EXPECT_EQ(RunProgram(command, {display}).status, 0) << steps;
    EXPECT_TRUE(player.WaitForOutput(expected, 30)) << steps << "\n" << player.Out();
  };
  // Window positions are three quarters of the form's: 150, 50 is about 200, 67 on the form,
  // inside the button. The focus set here is also what lets the keys arrive later.
  act("windowfocus --sync mousemove --window %1 150 50 click 1", "clicked\n");
  // From 420 up to 270 in the window is from 560 to 360 on the form, a drag of 200 within the
  // list. The script rounds to the nearest 50, so a pixel more or less does not matter.
  act("mousemove --window %1 150 420 mousedown 1 mousemove --window %1 150 270 mouseup 1",
      "scrolled 200\n");
  EXPECT_TRUE(player.WaitForOutput("row 6\n")) << player.Out();
  // Button 5 is the wheel turned down. The pointer still rests on the list after the drag, and one
  // notch adds 100 to the 200.
  act("click 5", "scrolled 300\n");
  // 95 in the window is about 127 on the form, in the link's band from 110 to 150.
  act("mousemove --window %1 60 95 click 1", "link 7\n");
  act("mousemove --window %1 150 170 click 1", "focused true\n");
  // BackSpace removes the `x`, and Return ends the editing, which is when the field reports its
  // text.
  act("sleep 0.2 key --window 0 h e x BackSpace y Return", "typed hey\n");

  // The player goes first, while its display still exists; otherwise its exit status would tell of
  // a lost server.
  player.Signal(SIGTERM);
  const Outcome outcome = player.Finish();
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  server.Signal(SIGTERM);
  server.Finish();
}

}  // namespace
}  // namespace Testing
