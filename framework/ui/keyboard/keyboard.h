// Lets a script open the on-screen keyboard and hear what becomes of it. The editor, which has no
// such keyboard, opens its `EditorInputField` instead.
#pragma once

#include <string>

#include "engine/input/on_screen_keyboard.h"
#include "engine/scene/behaviour.h"
#include "engine/script/lua_ref.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav {

class Keyboard final : public Behaviour {
 public:
  // Called with the confirmed text, after the other has heard that the keyboard went away.
  void RegOnSubmit(LuaFunctionRef function) { _onSubmit = std::move(function); }
  void RegOnVisibleChange(LuaFunctionRef function) { _onVisibleChange = std::move(function); }

  void Open(std::string initialText);
  // Calls neither function. A press anywhere on the screen does the same.
  void Close();

  std::string text;

 private:
  friend void DeclareKeyboard(Module& module);

  void FollowStatus();

  void OnFrame() override;
  void OnDispose() override;

  KeyboardType _keyboardType = KeyboardType::Default;
  InputType _inputType = InputType::Standard;
  bool _multiLine = false;
  Ref<OnScreenKeyboard> _keyboard;
  KeyboardStatus _previousStatus = KeyboardStatus::Done;
  int _openedInFrame = 0;
  LuaFunctionRef _onSubmit;
  LuaFunctionRef _onVisibleChange;
};

}  // namespace DODuzuvozav
