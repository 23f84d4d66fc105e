/*
 * Enters groups and clips among the parts of their rect, where the canvas walk and
 * `AllowsInteraction` look for them. Disabling leaves the entry in place, so readers must go
 * through `IfRunning`.
 */
#include "engine/ui/canvas/canvas_group.h"

#include "engine/render/screen.h"
#include "engine/ui/controls/selectable.h"

namespace Engine {

bool CanvasGroup::AllowsInteraction(Transform& node) {
  for (Transform* above = &node; above; above = above->Parent()) {
    const UIRect* rect = UIRect::From(above);
    const CanvasGroup* group = rect ? IfRunning(rect->parts.group) : nullptr;
    if (group && !group->_interactable) return false;
  }
  return true;
}

void CanvasGroup::SetAlpha(float alpha) {
  // The clamped value is what gets compared, so setting 2 over 1 changes nothing.
  if (Assign(_alpha, Clamp01(alpha))) Screen::MarkChanged();
}

void CanvasGroup::SetInteractable(bool interactable) {
  if (Assign(_interactable, interactable)) RefreshControls();
}

void CanvasGroup::RefreshControls() {
  for (const auto& control : GetSceneObject().GetComponentsInChildren<Selectable>()) {
    control->RefreshLook();
  }
}

void CanvasGroup::OnEnable() {
  GetUIRect().parts.group = this;
  // A group that permits interaction alters no control by coming or going.
  if (!_interactable) RefreshControls();
  Screen::MarkChanged();
}

void CanvasGroup::OnDisable() {
  if (!_interactable) RefreshControls();
  Screen::MarkChanged();
}

void Clip::OnEnable() {
  GetUIRect().parts.clip = this;
  Screen::MarkChanged();
}

void Clip::OnDisable() { Screen::MarkChanged(); }

}  // namespace Engine
