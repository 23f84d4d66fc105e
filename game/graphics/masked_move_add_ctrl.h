// Lets an animation move a material's texture, by animating a field of this component.
#pragma once

#include "engine/render/material.h"
#include "engine/scene/behaviour.h"
#include "game/game.h"

namespace Game {

class MaskedMoveAddCtrl final : public Behaviour {
 public:
  // Unless the template gives one, the material of the image beside it.
  const Ref<Material>& Mat();

  Vector2 MainTexOffset() const { return m_MainTexOffset; }
  void SetMainTexOffset(Vector2 offset);

 private:
  friend void DeclareGameGraphics(Module& module);

  void OnStart() override { WriteOffset(); }
  void OnFrame() override;
  void OnAnimatedProperties() override { _isDirty = true; }

  void WriteOffset();

  Ref<Material> m_Mat;
  Vector2 m_MainTexOffset{};
  bool _isDirty = false;
};

}  // namespace Game
