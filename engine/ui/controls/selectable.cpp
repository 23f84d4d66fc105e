/*
 * Pointer and selection messages change a few private marks. The state and the tint are worked out
 * from these when asked for, so RefreshLook has to follow a change that can alter the tint.
 * Highlight and selection have no colour of their own.
 */
#include "engine/ui/controls/selectable.h"

#include <algorithm>

#include "engine/ui/canvas/canvas_group.h"

namespace Engine {

void Selectable::SetInteractable(bool interactable) {
  if (Assign(_interactable, interactable)) RefreshLook();
}

bool Selectable::IsInteractable() const {
  return _interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetTransform());
}

SelectionState Selectable::CurrentSelectionState() const {
  // The order decides: a pressed control that is also selected counts as Pressed.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (IsPressed()) return SelectionState::Pressed;
  if (_isSelected) return SelectionState::Selected;
  return _pointersInside > 0 ? SelectionState::Highlighted : SelectionState::Normal;
}

void Selectable::RefreshLook() {
  if (!targetGraphic) return;
  // `disabledColor` is for an active control that may not be used; one that is itself switched off
  // leaves its graphic white.
  if (!IsActiveAndEnabled()) return targetGraphic->SetTint(Color::White());
  targetGraphic->SetTint(!IsInteractable() ? disabledColor
                         : IsPressed()     ? pressedColor
                                           : normalColor);
}

void Selectable::OnPointerEnter(PointerEvent&) {
  ++_pointersInside;
  RefreshLook();
}

void Selectable::OnPointerExit(PointerEvent&) {
  // Counted, since several fingers may be inside at once. OnDisable sets the count to 0, so an
  // exit may come without its enter.
  _pointersInside = std::max(_pointersInside - 1, 0);
  RefreshLook();
}

void Selectable::OnPointerDown(PointerEvent& event) {
  if (event.button == PointerButton::Left) _isDown = true;
  RefreshLook();
}

void Selectable::OnPointerUp(PointerEvent& event) {
  if (event.button == PointerButton::Left) _isDown = false;
  RefreshLook();
}

void Selectable::OnSelectionChanged(bool selected) { _isSelected = selected; }

bool Selectable::Accepts(const PointerEvent& event) const {
  return event.button == PointerButton::Left && IsInteractable();
}

void Selectable::OnWake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnDisable() {
  _isDown = _isSelected = false;
  _pointersInside = 0;
  RefreshLook();
}

}  // namespace Engine
