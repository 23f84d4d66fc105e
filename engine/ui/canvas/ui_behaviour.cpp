/*
 * Attaching a UI behaviour gives its object a rect, and the first one also hooks the canvases into
 * the layout phase.
 */
#include "engine/ui/canvas/ui_behaviour.h"

#include "engine/async/frame_loop.h"
#include "engine/ui/canvas/canvas.h"

namespace Engine {

void UIBehaviour::OnAttach() {
  [[maybe_unused]] static const ListenerId s_update =
      FrameLoop::On(FramePhase::Layout).Add(&Canvas::UpdateAll);
  UIRect::Of(GetSceneObject());
}

}  // namespace Engine
