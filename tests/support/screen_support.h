// Views, a simulated person and screenshots, for tests in the test's own process. Positions are
// screen pixels from the bottom left. Each act of the person takes one frame or more.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "engine/assets/texture.h"
#include "engine/input/input.h"
#include "engine/scene/view_template.h"
#include "tests/support/script_fixture.h"

namespace Engine {
void PrintTo(Color32 color, std::ostream* out);
}

namespace Testing {

// A live instance of the template in `yaml`.
Ref<SceneObject> ShowView(std::string_view yaml, const AssetResolver& resolveAsset = {});

// Where the middle of a UI object is, on a canvas without a camera.
Vector2 CentreOf(SceneObject& object);

namespace Person {
void Press(Vector2 at, int finger = 0);
void MoveTo(Vector2 at, int finger = 0);
void Release(Vector2 at, int finger = 0);
void Tap(Vector2 at);
// Lets go while still moving.
void Drag(Vector2 from, Vector2 to, int frames = 10);
void TurnWheel(Vector2 at, float notches);
void Type(std::string text);
void Hit(Key key);
}  // namespace Person

// The screen as it is now. With KQ_SCREENSHOTS naming a folder, it is also saved there, under the
// test's name.
Ref<Texture> TakeScreenshot();

// Gives the current Lua state the same, for `Lua` but not `Play`, since these step frames:
//   view(yaml), centre(object), step([frames]), press(at[, finger]), moveTo(at[, finger]),
//   release(at[, finger]), tap(at), drag(from, to[, frames]), turnWheel(at, notches),
//   typeText(text), hit("Escape"), screenshot(), and shows(picture, x, y, r, g, b), which checks
//   a pixel's bytes.
void GiveLuaTheScreen();

class ScreenTest : public ScriptTest {
 protected:
  void SetUp() override;
};

}  // namespace Testing
