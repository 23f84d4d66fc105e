// One showing of the device's keyboard, with the text that it edits. The window's text input
// serves it: Return confirms, unless it is multi-line, and Escape cancels.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/input/input.h"

namespace Engine {

// The number types take only the characters on their keys; the others take any.
enum class KeyboardType { Default, Ascii, NumbersAndPunctuation, Url, NumberPad, PhonePad, Email };

enum class KeyboardStatus { Visible, Done, Canceled, LostFocus };

enum class InputType { Standard, AutoCorrect, Password };

std::string ShownText(const std::string& text, InputType type);

struct KeyboardOptions {
  KeyboardType type = KeyboardType::Default;
  InputType inputType = InputType::Standard;
  bool multiLine = false;
  // 0 for none.
  int characterLimit = 0;
};

class OnScreenKeyboard final : public Object {
 public:
  // Whether the device is one that has such a keyboard. `Open` works either way.
  static bool IsSupported();
  // An earlier keyboard that is still visible loses the focus.
  static Ref<OnScreenKeyboard> Open(std::string_view text, KeyboardOptions options);
  // The visible one, or none.
  static Ref<OnScreenKeyboard> Current();

  KeyboardStatus Status() const { return _status; }
  bool IsActive() const { return _status == KeyboardStatus::Visible; }
  // Takes it away; it has then lost the focus.
  void Close() { End(KeyboardStatus::LostFocus); }

  const std::string& GetText() const { return _text; }
  void SetText(std::string_view text);
  // A password as stars.
  std::string ShownText() const { return Engine::ShownText(_text, _options.inputType); }
  // The characters before the caret.
  std::size_t Caret() const;

  // ---- For `Input`. ----

  void Type(std::string_view text);
  void Press(Key key);

 private:
  bool Accepts(char32_t character) const;
  std::size_t Before() const;
  std::size_t After() const;
  void End(KeyboardStatus status);

  KeyboardOptions _options;
  KeyboardStatus _status = KeyboardStatus::Visible;
  std::string _text;
  // In bytes.
  std::size_t _caret = 0;
};

}  // namespace Engine
