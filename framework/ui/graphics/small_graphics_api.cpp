#include "engine/reflect/module.h"
#include "framework/ui/graphics/fps_displayer.h"
#include "framework/ui/graphics/small_graphics.h"
#include "framework/ui/ui_module.h"

namespace DODuzuvozav {

void DeclareSmallGraphics(Module& module) {
  module.Class<EmptyForRaycast, Graphic>("EmptyForRaycast");
  module.Class<SetNativeSize, Behaviour>("SetNativeSize");

  module.Enum<RenderQueue::MaterialType>("MaterialType")
      .Hidden()
      .Value("Shared", RenderQueue::MaterialType::Shared)
      .Value("Instance", RenderQueue::MaterialType::Instance);
  module.Class<RenderQueue, Behaviour>("RenderQueue")
      .Field<&RenderQueue::_renderQueue>("_renderQueue")
      .Field<&RenderQueue::_targetMaterial>("_targetMaterial");

  module.Class<FPSDisplayer, Behaviour>("FPSDisplayer").Field<&FPSDisplayer::text>("text");
  FPSDisplayer::AddBuiltInTemplate();
}

}  // namespace DODuzuvozav
