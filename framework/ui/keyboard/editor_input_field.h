// The panel that stands in for the on-screen keyboard in the editor.
#pragma once

#include "engine/script/lua_ref.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav {

class EditorInputField final : public Behaviour {
 public:
  // The first one, active or not, below the object "EditorOnly"; or none.
  static Ref<EditorInputField> Instance();

  void RegOnSubmit(LuaFunctionRef function) { _onSubmit = std::move(function); }
  void RegOnVisibleChange(LuaFunctionRef function) { _onVisibleChange = std::move(function); }

  void Open(std::string_view text, KeyboardType keyboardType, InputType inputType);

 private:
  friend void DeclareKeyboard(Module& module);

  void Submit();

  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDispose() override;

  Ref<InputField> _inputFiled;
  Ref<Button> _submitButton;
  Ref<Button> _closeButton;
  LuaFunctionRef _onSubmit;
  LuaFunctionRef _onVisibleChange;
};

}  // namespace DODuzuvozav
