// A control that edits a text through the on-screen keyboard, from a click until the keyboard goes
// away or something else is pressed. Cancelling brings back the text that it started with.
#pragma once

#include <string>

#include "engine/input/on_screen_keyboard.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/text/text.h"

namespace Engine {

class InputField final : public Selectable, public IPointerClickHandler {
 public:
  const std::string& GetText() const { return _text; }
  void SetText(std::string_view text);
  void SetTextWithoutNotify(std::string_view text);

  bool IsFocused() const { return bool(_keyboard); }
  // Whether the latest editing ended with the keyboard cancelled, which `onEndEdit` cannot tell.
  bool WasCanceled() const { return _wasCanceled; }
  void ActivateInputField();
  // Raises `onEndEdit` if it was being edited.
  void DeactivateInputField();

  void OnPointerClick(PointerEvent& event) override;
  void OnSelectionChanged(bool selected) override;

  // It shows what is typed as it is, without tags.
  Ref<Text> textComponent;
  // Enabled while the text is empty.
  Ref<Graphic> placeholder;
  // 0 for none.
  int characterLimit = 0;
  bool multiLine = false;
  InputType inputType = InputType::Standard;
  KeyboardType keyboardType = KeyboardType::Default;

  const Ref<UIEvent<std::string>> onValueChanged = Make<UIEvent<std::string>>();
  const Ref<UIEvent<std::string>> onEndEdit = Make<UIEvent<std::string>>();

 private:
  void Show();
  void ShowCaret(std::size_t characters);

  void OnEnable() override;
  void OnFrame() override;
  void OnDisable() override;
  void OnRectSizeChanged() override { _isShown = false; }
  void OnDispose() override;

  std::string _text;
  std::string _textBeforeEdit;
  Ref<OnScreenKeyboard> _keyboard;
  Ref<SceneObject> _caret;
  std::size_t _shownCaret = 0;
  bool _isShown = false;
  bool _wasCanceled = false;
};

}  // namespace Engine
