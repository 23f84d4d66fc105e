/*
 * Edits a text through an on-screen keyboard, which `_keyboard` holds for as long as the editing
 * lasts. OnFrame polls it: new text goes through SetText, which trims it, shows it and raises the
 * change event, and a moved caret alone causes a redraw. DeactivateInputField is the one way out,
 * whether the keyboard closed, the selection moved on or the control was disabled. Show fits as
 * much of the text into the label as there is room for, keeping the caret in view.
 */
#include "engine/ui/controls/input_field.h"

#include <algorithm>

#include "engine/core/text.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/graphics/image.h"

namespace Engine {
namespace {

constexpr float CaretWidth = 2;

// Positions count characters, not bytes: in "añb", 1 to 2 yields the two bytes of "ñ". `first`
// must not exceed `end`, or substr throws.
std::string_view Between(std::string_view text, std::size_t first, std::size_t end) {
  return FirstCharacters(text, end).substr(FirstCharacters(text, first).size());
}

// An object also counts as going when one of its ancestors is being destroyed.
bool IsGoing(const Transform* node) {
  return node && (node->GetSceneObject().IsBeingDestroyed() || IsGoing(node->Parent()));
}

// The least number from `low` to `high` that passes `test`, which all greater ones pass too.
template <class Test>
std::size_t Least(std::size_t low, std::size_t high, const Test& test) {
  // Bisects, and returns `high` when nothing below it passes.
  while (low < high) {
    const std::size_t middle = (low + high) / 2;
    test(middle) ? high = middle : low = middle + 1;
  }
  return low;
}

}  // namespace

void InputField::SetText(std::string_view text) {
  const std::string before = _text;
  SetTextWithoutNotify(text);
  if (_text != before) onValueChanged->Invoke(_text);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
  std::string valid = ToValidUtf8(text);
  // Line breaks go before the limit is applied, so they use up none of it: with a limit of 3,
  // "a\nbcd" becomes "abc".
  if (!multiLine) std::erase(valid, '\n');
  _text = characterLimit > 0 ? FirstCharacters(valid, characterLimit) : valid;
  // The keyboard has to receive the trimmed text, or OnFrame would see a difference and set it
  // again every frame.
  if (_keyboard && _keyboard->GetText() != _text) _keyboard->SetText(_text);
  Show();
}

void InputField::ActivateInputField() {
  if (const auto events = EventSystem::Current(); events && IsInteractable()) {
    events->SetSelected(&GetSceneObject());
  }
  // Asked again, since selecting this field can end another's editing and run its listeners.
  if (_keyboard || !IsInteractable()) return;
  _textBeforeEdit = _text;
  _keyboard = OnScreenKeyboard::Open(_text, {keyboardType, inputType, multiLine, characterLimit});
  Show();
}

void InputField::DeactivateInputField() {
  // Emptied first, so that a call from one of the listeners below returns at once and SetText does
  // not write to the closed keyboard.
  const auto keyboard = std::exchange(_keyboard, nullptr);
  if (!keyboard) return;
  keyboard->Close();
  if (const auto caret = std::exchange(_caret, nullptr)) caret->Destroy();
  // While the object is being destroyed, the text stays as it is and no event is raised.
  if (IsBeingDestroyed() || IsGoing(&GetTransform())) return;
  _wasCanceled = keyboard->Status() == KeyboardStatus::Canceled;
  SetText(_wasCanceled ? _textBeforeEdit : keyboard->GetText());
  onEndEdit->Invoke(_text);
}

void InputField::OnPointerClick(PointerEvent& event) {
  if (Accepts(event)) ActivateInputField();
}

void InputField::OnSelectionChanged(bool selected) {
  Selectable::OnSelectionChanged(selected);
  if (!selected) DeactivateInputField();
}

void InputField::Show() {
  if (!IsActiveAndEnabled()) return;
  _isShown = true;
  _shownCaret = _keyboard ? _keyboard->Caret() : 0;
  if (placeholder) placeholder->SetEnabled(_text.empty());
  if (!textComponent) return;
  Text& label = *textComponent;
  label.SetSupportRichText(false);
  label.SetHorizontalOverflow(multiLine ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow);

  // Of a text that is too long, the part up to the caret and whatever fits after it.
  const std::string whole = ShownText(_text, inputType);
  const TextSettings settings = label.GenerationSettings();
  const Vector2 room = glm::max(settings.area.Size(), MeasureText("", settings));
  const auto fits = [&](std::size_t first, std::size_t end) {
    const int axis = multiLine ? AxisY : AxisX;
    return MeasureText(Between(whole, first, end), settings)[axis] <= room[axis];
  };
  // With room for 5 equal characters out of 8, a caret at 8 shows 3 to 8, and a caret at 2 shows 0
  // to 5.
  const std::size_t first = Least(0, _shownCaret, [&](auto at) { return fits(at, _shownCaret); });
  const std::size_t end =
      Least(_shownCaret, CountCharacters(whole), [&](auto at) { return !fits(first, at + 1); });
  label.SetText(std::string(Between(whole, first, end)));
  // The caret's place is counted from the first character shown, not from the start of the text.
  if (_keyboard) ShowCaret(_shownCaret - first);
}

void InputField::ShowCaret(std::size_t characters) {
  Text& label = *textComponent;
  if (!_caret) {
    _caret = SceneObject::New("Caret", &label.GetTransform());
    _caret->AddComponent<Image>()->SetColor(label.GetColor());
  }
  const Rect place = FindCaret(label.GetText(), label.GenerationSettings(), characters);
  UIRect& rect = UIRect::Of(*_caret);
  rect.SetSizeDelta({CaretWidth, place.height});
  // The pivot is left at the middle, so the local position is the centre of the caret.
  rect.SetLocalPosition({place.Center(), 0});
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  Show();
  // Its label may not have been laid out yet.
  _isShown = false;
}

void InputField::OnFrame() {
  if (_keyboard) {
    if (!_keyboard->IsActive() || !IsInteractable()) return DeactivateInputField();
    // SetText also redraws, so nothing is left to do this frame.
    if (_keyboard->GetText() != _text) return SetText(_keyboard->GetText());
    _isShown &= _keyboard->Caret() == _shownCaret;
  }
  if (!_isShown) Show();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

void InputField::OnDispose() {
  Selectable::OnDispose();
  onValueChanged->Clear();
  onEndEdit->Clear();
}

}  // namespace Engine
