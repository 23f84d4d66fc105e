#include "framework/ui/effects/italic.h"

#include <algorithm>

namespace DODuzuvozav {

// In place, so that a later effect still finds four vertices to a glyph.
void Italic::ModifyMesh(Mesh& mesh) {
  constexpr std::size_t IndicesPerGlyph = 6;
  const auto heightOf = [&](std::uint32_t index) { return mesh.vertices[index].position.y; };
  for (std::size_t first = 0; first + IndicesPerGlyph <= mesh.indices.size();
       first += IndicesPerGlyph) {
    const auto glyph = std::span(mesh.indices).subspan(first, IndicesPerGlyph);
    const float lowest = heightOf(std::ranges::min(glyph, {}, heightOf));
    for (auto corner = glyph.begin(); corner != glyph.end(); ++corner) {
      const bool isRepeated = std::find(glyph.begin(), corner, *corner) != corner;
      if (!isRepeated && heightOf(*corner) != lowest) mesh.vertices[*corner].position.x += _slope;
    }
  }
}

}  // namespace DODuzuvozav
