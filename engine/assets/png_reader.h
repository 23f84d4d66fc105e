// The pixels of a PNG, read only as far as its last row.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/core/math.h"

namespace Engine {

// Fills `pixels`, of the sides that the file's header gives, with 8-bit RGBA: a palette, a grey, a
// transparent colour and 16 bits a channel become that. Raises a format error for a damaged file.
void ReadPngPixels(std::string_view file, std::uint32_t width, std::span<Color32> pixels);

}  // namespace Engine
