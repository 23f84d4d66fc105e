// A launched game without the debug tools, with the screen of `GiveLuaTheScreen`. Its scripts also
// have template(yaml); the table `assets`, in which both that and view(yaml) look up an `!asset`;
// V for `Vector2.New`; and note(name), a function whose calls heard() gives back as one text.
#pragma once

#include "tests/support/game_fixture.h"
#include "tests/support/screen_support.h"

namespace Testing {

class ToolkitTest : public GameTest {
 protected:
  ToolkitTest();
  void SetUp() override { Start(); }
  void Start();

  // The object that a script's expression gives.
  template <class T>
  Ref<T> Get(std::string_view expression) {
    return std::get<Ref<Object>>(Lua(fmt::format("return {}", expression))).As<T>();
  }
};

}  // namespace Testing
