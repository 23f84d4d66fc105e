/*
 * Turns accepted clicks into events; a toggle also flips its state, which its graphic's alpha
 * shows.
 */
#include "engine/ui/controls/button.h"

namespace Engine {

void Button::OnPointerClick(PointerEvent& event) {
  if (Accepts(event)) onClick->Invoke();
}

void Button::OnDispose() {
  Selectable::OnDispose();
  onClick->Clear();
}

void Toggle::SetIsOn(bool on) {
  if (on == _isOn) return;
  SetIsOnWithoutNotify(on);
  onValueChanged->Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  _isOn = on;
  if (graphic) graphic->SetTint({1, 1, 1, on ? 1.f : 0.f});
}

void Toggle::OnPointerClick(PointerEvent& event) {
  if (Accepts(event)) SetIsOn(!_isOn);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  // Reapplies the tint, since `graphic` may have been assigned after the state was set.
  SetIsOnWithoutNotify(_isOn);
}

void Toggle::OnDispose() {
  Selectable::OnDispose();
  onValueChanged->Clear();
}

}  // namespace Engine
