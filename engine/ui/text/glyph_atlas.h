// The one texture that holds the glyphs of every font, so that neighbouring texts are one draw
// call. Its corner (0, 0) is transparent.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/assets/texture.h"
#include "engine/ui/text/typeface.h"

namespace Engine {

class GlyphAtlas {
 public:
  // Larger text is stretched from this size.
  static constexpr int MaxPixelSize = 200;
  static constexpr int MaxSide = 4096;

  struct Glyph {
    // In pixels, from the pen's place on the baseline.
    Rect box;
    // From the box's bottom left to its top right.
    Rect uv;
  };

  static GlyphAtlas& Shared();
  // Whether a glyph has found no room since the last call. It does not make the atlas.
  static bool TakeOverflow();

  // A glyph that finds no room is blank.
  Glyph Find(Typeface& typeface, char32_t character, FontStyle style, int pixelSize);

  Texture& GetTexture() const { return *_texture; }
  // Starts over, empty. Every mesh that was made from it is then wrong.
  void Reset(int side);

 private:
  GlyphAtlas();
  Glyph Store(const Typeface::Bitmap& bitmap);

  Ref<Texture> _texture;
  std::unordered_map<std::uint64_t, Glyph> _glyphs;
  // Glyphs are laid in rows, from the top left.
  glm::ivec2 _next{};
  int _rowHeight = 0;
  bool _isFull = false;
};

}  // namespace Engine
