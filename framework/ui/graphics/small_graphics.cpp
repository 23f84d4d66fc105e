#include "framework/ui/graphics/small_graphics.h"

#include "engine/render/renderer.h"
#include "engine/ui/graphics/image.h"

namespace DODuzuvozav {

void SetNativeSize::OnStart() {
  GetComponent<Image>()->SetNativeSize();
  Destroy();
}

void RenderQueue::OnWake() {
  Renderer& renderer = *GetComponent<Renderer>();
  const bool isOwn = _targetMaterial == MaterialType::Instance;
  for (const Ref<Material>& material : isOwn ? renderer.Materials() : renderer.sharedMaterials) {
    if (material) material->renderQueue = _renderQueue;
  }
}

}  // namespace DODuzuvozav
