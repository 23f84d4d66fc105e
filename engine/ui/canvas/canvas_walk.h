// The walk through the canvases that decides what is seen, for drawing and for hitting alike.
#pragma once

#include <vector>

#include "engine/render/draw_list.h"
#include "engine/ui/canvas/canvas.h"

namespace Engine {

// Replaces the contents of `list` with all that the canvases show.
void DrawCanvases(DrawList& list);

// The raycast targets whose rectangles lie under a screen point, the frontmost first. Their
// filters have not been asked yet.
void FindGraphicsAt(Vector2 screenPoint, std::vector<Ref<Graphic>>& found);

}  // namespace Engine
