// Any bytes as a text: its mesh has one finite quad for each glyph that was counted.
#include <cmath>
#include <cstdlib>

#include "engine/ui/text/markup.h"
#include "engine/ui/text/text_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Engine;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const TextSettings settings{.area = {0, 0, float(size % 300), 100}};
  Mesh mesh;
  GenerateText(text, settings, mesh);
  FindCaret(text, settings, size / 2);
  if (mesh.vertices.size() != 4 * CountGlyphs(text)) std::abort();
  for (const Vertex& vertex : mesh.vertices) {
    if (!std::isfinite(vertex.position.x + vertex.position.y)) std::abort();
  }
  return 0;
}
