#include "framework/ui/tween/normalized_tweener_editor.h"

namespace DODuzuvozav {

void NormalizedTweenerEditor::SetNormalizedTime(float time) {
  const Vector2 shares(curveX->Evaluate(time), curveY->Evaluate(time));
  SetValue({glm::mix(startValue, endValue, shares), 0});
}

void NormalizedTweenerEditor::OnFrame() {
  if (std::exchange(play, false)) Tween(duration, delay);
  if (std::exchange(reset, false)) SetValue({startValue, 0});
}

void NormalizedTweenerController::OnWake() {
  _editors = GetSceneObject().GetComponentsInChildren<NormalizedTweenerEditor>(true);
}

void NormalizedTweenerController::OnFrame() {
  std::erase_if(_editors, [](const auto& editor) { return !editor; });
  for (const auto& editor : _editors) {
    editor->play |= play;
    editor->reset |= reset;
  }
  if (!_editors.empty()) play = reset = false;

  if (Time::Scale() != timeScale) Time::SetScale(timeScale);
  if (time == std::exchange(_currentTime, time)) return;
  for (const auto& editor : std::vector(_editors)) {
    if (editor) editor->SetNormalizedTime(time);
  }
}

}  // namespace DODuzuvozav
