// The components that bring a view from the design resolution to the screen's proportions. Each
// adapts as it wakes.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/behaviour.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav {

// Has the canvas scaler beside it match the side of the screen that keeps the whole design in view.
class ScreenAdaptiver final : public Behaviour {
 public:
  static Vector2 GetCanvasSize();

  void Adaptive();

  Vector2 designResolution{};

 private:
  void OnWake() override;
};

// Scales its object up until it covers the canvas.
class FullScreenAdaptiver final : public Behaviour {
 public:
  enum class ScaleType { Both, OnlyX, OnlyY };

  // Multiplies the scale that the object has now.
  void Adaptive();
  // The factor last applied.
  float Scale() const { return _scale; }

 private:
  friend void DeclareScreenAdaptivers(Module& module);

  void OnWake() override { Adaptive(); }

  // What the object covers at scale 1, in canvas units.
  Vector2 _targetSize{};
  ScaleType _scaleType = ScaleType::Both;
  float _scale = 1;
};

}  // namespace DODuzuvozav
