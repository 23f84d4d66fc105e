// Motions of one colour property of a material, which is their target.
#pragma once

#include <string>

#include "engine/render/material.h"
#include "engine/tween/value_motion.h"

namespace Engine {

Ref<ValueMotion> TintMaterial(Material& material, const std::string& property, Color color,
                              double duration);
Ref<ValueMotion> FadeMaterial(Material& material, const std::string& property, float alpha,
                              double duration);

}  // namespace Engine
