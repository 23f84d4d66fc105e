#include "engine/reflect/module.h"
#include "framework/ui/keyboard/editor_input_field.h"
#include "framework/ui/keyboard/keyboard.h"
#include "framework/ui/ui_module.h"

namespace DODuzuvozav {

void DeclareKeyboard(Module& module) {
  module.Class<Keyboard, Behaviour>("Keyboard")
      .Field<&Keyboard::_keyboardType>("_keyboardType")
      .Field<&Keyboard::_inputType>("_inputType")
      .Field<&Keyboard::_multiLine>("_multiLine")
      .Property<&Keyboard::text>("text")
      .Property<&Keyboard::_keyboard>("_keyboard")
      .Method<&Keyboard::RegOnSubmit>("RegOnSubmit")
      .Method<&Keyboard::RegOnVisibleChange>("RegOnVisibleChange")
      .Method("Open",
              [](Keyboard& self, std::optional<std::string> text) { self.Open(text.value_or("")); })
      .Method<&Keyboard::Close>("Close");

  using Panel = EditorInputField;
  module.Class<Panel, Behaviour>("EditorInputField")
      .Field<&Panel::_inputFiled>("_inputFiled")
      .Field<&Panel::_submitButton>("_submitButton")
      .Field<&Panel::_closeButton>("_closeButton")
      .StaticProperty<&Panel::Instance>("Instance")
      .Method<&Panel::RegOnSubmit>("RegOnSubmit")
      .Method<&Panel::RegOnVisibleChange>("RegOnVisibleChange")
      .Method<&Panel::Open>("Open");
}

}  // namespace DODuzuvozav
