/*
 * Gives access to a renderer's materials, either as shared or as copies made on demand.
 */
#include "engine/render/renderer.h"

#include <algorithm>

namespace Engine {

const std::vector<Ref<Material>>& Renderer::Materials() {
  for (Ref<Material>& material : sharedMaterials) {
    // Copies from an earlier call are recognised and kept; a material assigned since is copied,
    // and empty entries stay empty.
    if (material && std::ranges::count(_copies, material) == 0) material = material->Copy();
  }
  _copies = sharedMaterials;
  return sharedMaterials;
}

Ref<Material> Renderer::SharedMaterial() const {
  return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

void Renderer::SetMaterial(Ref<Material> material) {
  if (sharedMaterials.empty()) sharedMaterials.emplace_back();
  sharedMaterials.front() = std::move(material);
}

}  // namespace Engine
