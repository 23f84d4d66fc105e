// The device's screen, in pixels from its bottom left corner.
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace Engine::Screen {

Vector2 Size();
Rect Area();

// Whatever changes the picture says so, so that a still screen is not drawn again.
void MarkChanged();
std::uint64_t Revision();

}  // namespace Engine::Screen
