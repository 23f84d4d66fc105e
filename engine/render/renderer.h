// Holds the materials of an object outside the UI. Only canvases reach the screen.
#pragma once

#include <vector>

#include "engine/assets/sprite.h"
#include "engine/render/material.h"
#include "engine/scene/behaviour.h"

namespace Engine {

class Renderer : public Behaviour {
 public:
  // The same list, once each material in it has been replaced by a copy of this renderer's own.
  const std::vector<Ref<Material>>& Materials();

  // The first of the list, or none.
  Ref<Material> SharedMaterial() const;
  void SetMaterial(Ref<Material> material);

  std::vector<Ref<Material>> sharedMaterials;
  int sortingOrder = 0;

 private:
  std::vector<Ref<Material>> _copies;
};

class MeshRenderer final : public Renderer {};

class SpriteRenderer final : public Renderer {
 public:
  Ref<Sprite> sprite;
  Color color = Color::White();
};

}  // namespace Engine
