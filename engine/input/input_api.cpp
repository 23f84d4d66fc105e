/*
 * Describes the on-screen keyboard, its three enums and the mouse wheel to the reflection module.
 */
#include "engine/input/fingers.h"
#include "engine/input/on_screen_keyboard.h"
#include "engine/reflect/module.h"

namespace Engine {

void DeclareInput(Module& module) {
  // Each name is paired with its enumerator by hand, so a new enumerator needs a line of its own
  // here to be described.
  module.Enum<KeyboardType>("KeyboardType")
      .Value("Default", KeyboardType::Default)
      .Value("Ascii", KeyboardType::Ascii)
      .Value("NumbersAndPunctuation", KeyboardType::NumbersAndPunctuation)
      .Value("Url", KeyboardType::Url)
      .Value("NumberPad", KeyboardType::NumberPad)
      .Value("PhonePad", KeyboardType::PhonePad)
      .Value("Email", KeyboardType::Email);

  module.Enum<KeyboardStatus>("KeyboardStatus")
      .Value("Visible", KeyboardStatus::Visible)
      .Value("Done", KeyboardStatus::Done)
      .Value("Canceled", KeyboardStatus::Canceled)
      .Value("LostFocus", KeyboardStatus::LostFocus);

  module.Enum<InputType>("InputType")
      .Value("Standard", InputType::Standard)
      .Value("AutoCorrect", InputType::AutoCorrect)
      .Value("Password", InputType::Password);

  // `text` is given a getter and a setter, while `status` and `active` have a getter alone.
  module.Class<OnScreenKeyboard>("OnScreenKeyboard")
      .Property<&OnScreenKeyboard::GetText, &OnScreenKeyboard::SetText>("text")
      .Property<&OnScreenKeyboard::Status>("status")
      .Property<&OnScreenKeyboard::IsActive>("active")
      .Method<&OnScreenKeyboard::Close>("Close");

  // The second argument gives the base class, which must be described by then.
  module.Class<MouseWheel, Behaviour>("MouseWheel");
}

}  // namespace Engine
