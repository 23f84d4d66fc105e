// Makes the graphics at and below an object brighten and dim in a triangle wave.
#pragma once

#include <string_view>
#include <vector>

#include "engine/render/material.h"
#include "engine/ui/graphics/graphic.h"
#include "game/game.h"

namespace Game {

class BrightnessBreathe final : public Behaviour {
 public:
  static constexpr std::string_view ShaderName = Shaders::Additive;

  // Works below the child at `boxPath`, or below this object when that is empty. A graphic whose
  // object's name ends in "s" or "S" is left alone. `duration` is the period, and must be positive.
  void PlayBreathe(float lower, float upper, float duration, std::string_view boxPath);
  void Stop();

 private:
  void OnFrame() override;
  void OnDispose() override;

  bool _breathing = false;
  Ref<Material> _sharedMat;
  std::vector<Ref<Graphic>> _graphicAry;
  double _time = 0;
  float _lower = 0;
  float _upper = 0;
  float _duration = 0;
};

}  // namespace Game
