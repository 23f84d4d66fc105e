// A text with a bend, a gradient, a shadow and an outline of its own, all set in its template.
#pragma once

#include "engine/animation/animation_curve.h"
#include "engine/ui/text/text.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav {

class ExText final : public Text {
 public:
  enum class BendDirection { Down, Up };

  static constexpr Color defaultShadowColor{0, 0, 0, 0.4f};

  std::string key;

  bool bendEnable = false;
  // From 0 at the text's left end to 1 at its right.
  Ref<AnimationCurve> bendCurve;
  // The height of the curve's value 1, in percent of the text's width.
  float bendOffset = 0;

  bool gradientEnable = false;
  Color gradientTop = Color::White();
  Color gradientBottom;

  bool shadowEnable = false;
  Vector3 shadowOffset{0, -1, 0};
  Color shadowColor = defaultShadowColor;

  bool outlineEnable = false;
  float outlineOffset = 1;
  // How many copies are spread around the text.
  int outlineStrength = 4;
  Color outlineColor;

 private:
  void Bend(std::span<Vertex> corners) const;
  void PopulateMesh(Mesh& mesh) override;
};

}  // namespace DODuzuvozav
