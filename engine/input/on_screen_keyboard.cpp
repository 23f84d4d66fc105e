/*
 * Edits a UTF-8 text with a caret and records how the showing ended. The caret is a byte offset
 * kept at the start of a character, so moves and deletions step over whole characters. Typed text
 * is filtered and limited before it is inserted at the caret, while keys move the caret, delete or
 * end the showing. `Open` replaces the one current keyboard, which `Current` stops giving once it
 * is no longer visible.
 */
#include "engine/input/on_screen_keyboard.h"

#include "engine/core/text.h"
#include "engine/device/device_profile.h"

namespace Engine {
namespace {

[[clang::no_destroy]] Ref<OnScreenKeyboard> s_current;

// In UTF-8 a byte of the form 10xxxxxx continues a character: of C3 A9, C3 starts it and A9
// continues it.
bool ContinuesCharacter(char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::string ShownText(const std::string& text, InputType type) {
  return type == InputType::Password ? std::string(CountCharacters(text), '*') : text;
}

bool OnScreenKeyboard::IsSupported() {
  return Device::Platform() == RuntimePlatform::Android ||
         Device::Platform() == RuntimePlatform::iOS;
}

Ref<OnScreenKeyboard> OnScreenKeyboard::Open(std::string_view text, KeyboardOptions options) {
  // Closed before it is replaced, or a holder of the earlier one would go on seeing it as visible.
  if (const auto earlier = Current()) earlier->Close();
  s_current = Make<OnScreenKeyboard>();
  s_current->_options = options;
  s_current->SetText(text);
  return s_current;
}

Ref<OnScreenKeyboard> OnScreenKeyboard::Current() {
  return s_current && s_current->IsActive() ? s_current : nullptr;
}

void OnScreenKeyboard::SetText(std::string_view text) {
  _text = ToValidUtf8(text);
  _caret = _text.size();
}

std::size_t OnScreenKeyboard::Caret() const {
  return CountCharacters(std::string_view(_text).substr(0, _caret));
}

void OnScreenKeyboard::Type(std::string_view text) {
  const int limit = _options.characterLimit;
  std::string typed;
  // Characters are counted, not bytes, and a refused one does not count. With a limit of 5 and 3
  // characters present, "abcd" adds "ab".
  for (auto count = std::ptrdiff_t(CountCharacters(_text)); !text.empty();) {
    const char32_t character = TakeCharacter(text);
    if (Accepts(character) && (limit <= 0 || count++ < limit)) AppendCharacter(typed, character);
  }
  _text.insert(_caret, typed);
  _caret += typed.size();
}

void OnScreenKeyboard::Press(Key key) {
  switch (key) {
    case Key::Escape:
      return End(KeyboardStatus::Canceled);
    case Key::Return:
      return _options.multiLine ? Type("\n") : End(KeyboardStatus::Done);
    case Key::Backspace: {
      // `Before` still sees the old caret, which `end` then keeps. At 0 both are 0 and nothing is
      // erased.
      const std::size_t end = std::exchange(_caret, Before());
      _text.erase(_caret, end - _caret);
      break;
    }
    case Key::Delete:
      _text.erase(_caret, After() - _caret);
      break;
    case Key::Left:
    case Key::Right:
      _caret = key == Key::Left ? Before() : After();
      break;
    case Key::Home:
    case Key::End:
      _caret = key == Key::Home ? 0 : _text.size();
      break;
  }
}

bool OnScreenKeyboard::Accepts(char32_t character) const {
  const auto among = [character](std::u32string_view keys) {
    return keys.find(character) != keys.npos;
  };
  if (_options.type == KeyboardType::NumberPad) return among(U"0123456789");
  if (_options.type == KeyboardType::PhonePad) return among(U"0123456789+*#");
  return character >= ' ' || (character == '\n' && _options.multiLine);
}

// For "a" followed by a character of two bytes, a caret at 3 gives 1.
std::size_t OnScreenKeyboard::Before() const {
  std::size_t place = _caret;
  while (place > 0 && ContinuesCharacter(_text[--place])) continue;
  return place;
}

std::size_t OnScreenKeyboard::After() const {
  return _caret + FirstCharacters(std::string_view(_text).substr(_caret), 1).size();
}

void OnScreenKeyboard::End(KeyboardStatus status) {
  // The first end counts: closing after Done leaves Done.
  if (IsActive()) _status = status;
}

}  // namespace Engine
