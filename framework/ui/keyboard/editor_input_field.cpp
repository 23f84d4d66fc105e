#include "framework/ui/keyboard/editor_input_field.h"

#include "engine/scene/scene.h"
#include "framework/script_host/lua_function_helper.h"

namespace DODuzuvozav {

Ref<EditorInputField> EditorInputField::Instance() {
  [[clang::no_destroy]] static Ref<EditorInputField> s_instance;
  if (s_instance) return s_instance;
  const Ref<SceneObject> root = Scene::Find("EditorOnly");
  if (!root) return nullptr;
  const auto panels = root->GetComponentsInChildren<EditorInputField>(true);
  return s_instance = panels.empty() ? nullptr : panels.front();
}

void EditorInputField::Open(std::string_view text, KeyboardType keyboardType, InputType inputType) {
  _inputFiled->keyboardType = keyboardType;
  _inputFiled->inputType = inputType;
  _inputFiled->SetText(text);
  if (GetSceneObject().IsActiveInHierarchy()) {
    LuaFunctionHelper::Call(_onVisibleChange, true);
  } else {
    GetSceneObject().SetActive(true);
  }
}

void EditorInputField::Submit() {
  LuaFunctionHelper::Call(_onSubmit, _inputFiled->GetText());
  if (_inputFiled) _inputFiled->SetText("");
}

void EditorInputField::OnWake() {
  const auto submit = [self = Ref(this)](const auto&...) {
    if (self) self->Submit();
  };
  _inputFiled->onEndEdit->Add(submit);
  _submitButton->onClick->Add(submit);
  _closeButton->onClick->Add([self = Ref(this)] {
    if (self) self->GetSceneObject().SetActive(false);
  });
}

void EditorInputField::OnEnable() { LuaFunctionHelper::Call(_onVisibleChange, true); }

void EditorInputField::OnDisable() { LuaFunctionHelper::Call(_onVisibleChange, false); }

void EditorInputField::OnDispose() {
  Behaviour::OnDispose();
  _onSubmit = _onVisibleChange = {};
}

}  // namespace DODuzuvozav
