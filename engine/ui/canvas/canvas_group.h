// Components that act on everything at and below their object.
#pragma once

#include "engine/ui/canvas/ui_behaviour.h"

namespace Engine {

class CanvasGroup final : public UIBehaviour {
 public:
  // False when a group at or above `node` forbids it.
  static bool AllowsInteraction(Transform& node);

  float Alpha() const { return _alpha; }
  void SetAlpha(float alpha);

  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable);

  // When false, pointers pass through.
  bool blocksRaycasts = true;

 private:
  void RefreshControls();
  void OnEnable() override;
  void OnDisable() override;

  float _alpha = 1;
  bool _interactable = true;
};

// Nothing is drawn or hit outside the upright box around this rectangle. A canvas that overrides
// the sorting escapes the clips above it.
class Clip final : public UIBehaviour {
 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Engine
