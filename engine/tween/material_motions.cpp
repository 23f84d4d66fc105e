/*
 * Builds value motions that read and write a material's colour property through callbacks, and
 * makes the material their target, so that they end with it.
 */
#include "engine/tween/material_motions.h"

namespace Engine {

Ref<ValueMotion> TintMaterial(Material& material, const std::string& property, Color color,
                              double duration) {
  // The property name is copied, as the motion outlives this call; the material is held by
  // reference, which is why SetTarget has to follow.
  const auto motion = ValueMotion::To(
      [&material, property] { return material.GetColor(property); },
      [&material, property](Color value) { material.SetColor(property, value); }, color, duration);
  Motions::SetTarget(*motion, material);
  return motion;
}

Ref<ValueMotion> FadeMaterial(Material& material, const std::string& property, float alpha,
                              double duration) {
  const auto set = [&material, property](float value) {
    // Read afresh each time, so that changes to red, green and blue meanwhile are kept.
    Color color = material.GetColor(property);
    color.a = value;
    material.SetColor(property, color);
  };
  const auto motion = ValueMotion::To(
      [&material, property] { return material.GetColor(property).a; }, set, alpha, duration);
  Motions::SetTarget(*motion, material);
  return motion;
}

}  // namespace Engine
