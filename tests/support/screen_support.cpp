/*
 * Lets a test drive the engine's UI as a person at the screen would. Each act posts its input and
 * then steps a frame, so the input has been through the loop by the time the call returns. Lua
 * gets thin wrappers over the same functions, so scripts and C++ tests act alike. A screenshot
 * steps no frame: it updates the canvases and paints them into a texture.
 */
#include "tests/support/screen_support.h"

#include <algorithm>
#include <cstdlib>

#include "engine/async/frame_loop.h"
#include "engine/device/files.h"
#include "engine/render/painter.h"
#include "engine/script/thunk.h"
#include "engine/ui/canvas/canvas_walk.h"
#include "engine/ui/events/event_system.h"

void Engine::PrintTo(Color32 color, std::ostream* out) {
  *out << fmt::format("({}, {}, {}, {})", color.r, color.g, color.b, color.a);
}

namespace Testing {
namespace {

using Kind = PointerChange::Kind;

// Each frame is given the same 1/60 and not the measured time, so a step does not vary with the
// speed of the machine.
void StepFrame() { FrameLoop::Step(1.0 / 60); }

void Touch(Kind kind, Vector2 at, int finger) {
  EventSystem::Provide();
  Input::PostPointer({kind, finger, at});
  StepFrame();
}

// The index of a name is cast to Key, so the table must keep the order of Key's own values:
// "Return" stands at index 1 and gives Key(1).
Key KeyNamed(std::string_view name) {
  constexpr std::string_view Names[] = {"Escape", "Return", "Backspace", "Delete",
                                        "Left",   "Right",  "Home",      "End"};
  const auto found = std::ranges::find(Names, name);
  if (found == std::end(Names)) Raise(ErrorKind::Argument, "there is no key {}", name);
  return static_cast<Key>(found - Names);
}

}  // namespace

// The template is needed only while it is copied, so it is destroyed once the instance exists and
// the caller has one object to care for.
Ref<SceneObject> ShowView(std::string_view yaml, const AssetResolver& resolveAsset) {
  const auto original = BuildViewTemplate(DataNode::ParseYaml(yaml, "view"), "view", resolveAsset);
  const auto view = SceneObject::Instantiate(*original);
  original->Destroy();
  return view;
}

Vector2 CentreOf(SceneObject& object) {
  const UIRect& rect = UIRect::Of(object);
  return rect.TransformPoint({rect.GetRect().Center(), 0});
}

void Person::Press(Vector2 at, int finger) { Touch(Kind::Down, at, finger); }

void Person::MoveTo(Vector2 at, int finger) { Touch(Kind::Move, at, finger); }

void Person::Release(Vector2 at, int finger) { Touch(Kind::Up, at, finger); }

void Person::Tap(Vector2 at) {
  Press(at);
  Release(at);
}

// With 10 frames this sends the press, nine moves at 1/10 to 9/10 of the way, and the release at
// `to`, so 11 frames are stepped. With 1 or less there is no move at all.
void Person::Drag(Vector2 from, Vector2 to, int frames) {
  Press(from);
  for (int frame = 1; frame < frames; ++frame) MoveTo(Lerp(from, to, float(frame) / frames));
  Release(to);
}

void Person::TurnWheel(Vector2 at, float notches) {
  EventSystem::Provide();
  Input::PostWheel(at, notches);
  StepFrame();
}

void Person::Type(std::string text) {
  Input::PostText(std::move(text));
  StepFrame();
}

// Both changes are posted before the one step, so the key goes down and up within a single frame.
void Person::Hit(Key key) {
  Input::PostKey(key, true);
  Input::PostKey(key, false);
  StepFrame();
}

Ref<Texture> TakeScreenshot() {
  Canvas::UpdateAll();
  DrawList list;
  DrawCanvases(list);
  const auto picture = PaintToTexture(list);
  if (const char* folder = std::getenv("KQ_SCREENSHOTS")) {
    // GoogleTest gives null here outside a running test, so with the variable set a screenshot
    // must be taken from within one.
    const char* name = testing::UnitTest::GetInstance()->current_test_info()->name();
    Files::Write(fmt::format("{}/{}.png", folder, name), picture->EncodeToPNG());
  }
  return picture;
}

void GiveLuaTheScreen() {
  using Count = std::optional<int>;
  LuaState& state = LuaState::Current();
  const auto give = [&](std::string_view name, auto function) {
    state.Globals().Set(name, std::function(function));
  };
  give("view", [](std::string yaml) { return ShowView(yaml); });
  give("centre", [](Ref<SceneObject> object) { return CentreOf(*object); });
  give("step", [](Count frames) {
    for (int frame = 0; frame < frames.value_or(1); ++frame) StepFrame();
  });
  // Lua does not see the default arguments of C++, so they are repeated in these wrappers and must
  // be kept equal to the header's.
  give("press", [](Vector2 at, Count finger) { Person::Press(at, finger.value_or(0)); });
  give("moveTo", [](Vector2 at, Count finger) { Person::MoveTo(at, finger.value_or(0)); });
  give("release", [](Vector2 at, Count finger) { Person::Release(at, finger.value_or(0)); });
  give("tap", &Person::Tap);
  give("drag",
       [](Vector2 from, Vector2 to, Count frames) { Person::Drag(from, to, frames.value_or(10)); });
  give("turnWheel", &Person::TurnWheel);
  give("typeText", &Person::Type);
  give("hit", [](std::string name) { Person::Hit(KeyNamed(name)); });
  give("screenshot", &TakeScreenshot);
  // The channels are compared as bytes and their differences added: 3 off in each of the three
  // still passes, 10 off in one fails, and alpha is not compared. Level 2 puts the error at the
  // caller's line.
  state.DoString(R"(
    function shows(picture, x, y, r, g, b)
      local pixel = picture:GetPixel(x, y) * 255
      if math.abs(pixel.r - r) + math.abs(pixel.g - g) + math.abs(pixel.b - b) <= 9 then return end
      error(("expected %d, %d, %d, got %s"):format(r, g, b, tostring(pixel)), 2)
    end
  )",
                 "screen");
}

void ScreenTest::SetUp() {
  ScriptTest::SetUp();
  GiveLuaTheScreen();
}

}  // namespace Testing
