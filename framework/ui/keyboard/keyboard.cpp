#include "framework/ui/keyboard/keyboard.h"

#include "engine/async/clock.h"
#include "engine/device/device_profile.h"
#include "engine/input/input.h"
#include "framework/script_host/lua_function_helper.h"
#include "framework/ui/keyboard/editor_input_field.h"

namespace DODuzuvozav {

void Keyboard::Open(std::string initialText) {
  if (OnScreenKeyboard::IsSupported()) {
    text = std::move(initialText);
    _keyboard = OnScreenKeyboard::Open(text, {_keyboardType, _inputType, _multiLine});
    _openedInFrame = Time::FrameCount();
  } else if (Device::IsEditor()) {
    const Ref<EditorInputField> panel = EditorInputField::Instance();
    if (!panel)
      Raise(ErrorKind::InvalidOperation, "there is no EditorInputField below \"EditorOnly\"");
    panel->RegOnSubmit(_onSubmit);
    panel->RegOnVisibleChange(_onVisibleChange);
    panel->Open(initialText, _keyboardType, _inputType);
  }
}

void Keyboard::Close() {
  if (const auto keyboard = std::exchange(_keyboard, nullptr)) keyboard->Close();
}

void Keyboard::FollowStatus() {
  using enum KeyboardStatus;
  const KeyboardStatus status = _keyboard->Status();
  // Any other status is news even when the last keyboard ended the same way.
  if (status == Visible && _previousStatus == Visible) return;

  const bool wasVisible = std::exchange(_previousStatus, status) == Visible;
  const std::string typed = text = _keyboard->GetText();
  // Before the calls, which may open the next keyboard.
  if (status != Visible) _keyboard = nullptr;
  if (wasVisible || status == Visible) LuaFunctionHelper::Call(_onVisibleChange, status == Visible);
  if (status == Done) LuaFunctionHelper::Call(_onSubmit, typed);
}

void Keyboard::OnFrame() {
  if (_keyboard) FollowStatus();
  // The press that opened the keyboard does not also close it.
  const bool pressedOutside = Input::PointerWentDown() && Time::FrameCount() != _openedInFrame;
  if (_keyboard && _keyboard->IsActive() && pressedOutside) Close();
}

void Keyboard::OnDispose() {
  Behaviour::OnDispose();
  _onSubmit = _onVisibleChange = {};
  Close();
}

}  // namespace DODuzuvozav
