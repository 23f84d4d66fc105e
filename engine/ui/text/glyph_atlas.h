// The one texture that holds the glyphs of every font, so that neighbouring texts are one draw
// call. Its corner (0, 0) is transparent.
#pragma once

#include <cstdint>
#include <span>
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

  static std::uint64_t KeyOf(const Typeface& typeface, char32_t character, FontStyle style,
                             int pixelSize);
  // A glyph that finds no room is blank.
  Glyph Find(Typeface& typeface, char32_t character, FontStyle style, int pixelSize);

  // Each text tells the keys of the glyphs that it shows, each key once, so that the atlas knows
  // how much of its room serves no text.
  void Show(std::span<const std::uint64_t> keys);
  void Hide(std::span<const std::uint64_t> keys);
  // Whether the glyphs that no text shows take half the room of all that it holds, or more.
  bool IsHalfIdle() const { return 2 * _idleRoom >= _heldRoom; }

  Texture& GetTexture() const { return *_texture; }
  // Starts over, empty. Every mesh that was made from it is then wrong.
  void Reset(int side);

 private:
  GlyphAtlas();
  Glyph Store(const Typeface::Bitmap& bitmap);
  // None for a glyph that it does not hold.
  std::uint64_t RoomOf(std::uint64_t key) const;

  Ref<Texture> _texture;
  std::unordered_map<std::uint64_t, Glyph> _glyphs;
  // Glyphs are laid in rows, from the top left.
  glm::ivec2 _next{};
  int _rowHeight = 0;
  bool _isFull = false;
  // How many texts show each glyph, held or not.
  std::unordered_map<std::uint64_t, int> _shown;
  // In square pixels, with the gaps.
  std::uint64_t _heldRoom = 0;
  std::uint64_t _idleRoom = 0;
};

}  // namespace Engine
