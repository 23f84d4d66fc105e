// The game's render layers.
#pragma once

#include "engine/scene/behaviour.h"
#include "game/game.h"

namespace Game {

enum class LayerName { Scene = 1, FullScreen = 2, Popup = 3, Top = 4 };

// The engine's layers have no names of their own, so each name stands for the layer of its number.
constexpr int LayerNumberOf(LayerName layer) { return static_cast<int>(layer); }

// Marks an object with the layer that its renderers belong in.
class RendererLayerChecker final : public Behaviour {
 public:
  int LayerInt() const { return LayerNumberOf(_layer); }

 private:
  friend void DeclareEffects(Module& module);

  LayerName _layer = LayerName::Scene;
};

}  // namespace Game
