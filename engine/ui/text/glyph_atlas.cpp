/*
 * Rasterises glyphs on first request and packs them in rows into one shared texture. `Find`
 * answers from the map or stores a new glyph, and once room runs out it returns blanks for new
 * ones until `Reset`. Meanwhile `Show` and `Hide` count the texts that use each key, and
 * `_idleRoom` stays the area of the held glyphs whose count is zero.
 */
#include "engine/ui/text/glyph_atlas.h"

#include <algorithm>

namespace Engine {
namespace {

constexpr int FirstSide = 512;
// Keeps a glyph's neighbours out of its filtering.
constexpr int Gap = 2;
constexpr std::size_t MaxGlyphs = 1 << 16;

bool s_overflowed = false;

std::uint64_t AreaOf(const GlyphAtlas::Glyph& glyph) {
  return std::uint64_t(glyph.box.width + Gap) * std::uint64_t(glyph.box.height + Gap);
}

}  // namespace

GlyphAtlas& GlyphAtlas::Shared() {
  [[clang::no_destroy]] static GlyphAtlas s_atlas;
  return s_atlas;
}

bool GlyphAtlas::TakeOverflow() { return std::exchange(s_overflowed, false); }

GlyphAtlas::GlyphAtlas() { Reset(FirstSide); }

std::uint64_t GlyphAtlas::KeyOf(const Typeface& typeface, char32_t character, FontStyle style,
                                int pixelSize) {
  static_assert(MaxPixelSize < 1 << 9);
  // The character fills the low 21 bits, enough for all of Unicode, then come 2 bits of style, 9
  // of pixel size and the typeface from bit 32 up.
  return std::uint64_t(typeface.Id()) << 32 | std::uint64_t(pixelSize) << 23 |
         std::uint64_t(style) << 21 | character;
}

GlyphAtlas::Glyph GlyphAtlas::Find(Typeface& typeface, char32_t character, FontStyle style,
                                   int pixelSize) {
  const std::uint64_t key = KeyOf(typeface, character, style, pixelSize);
  if (const auto found = _glyphs.find(key); found != _glyphs.end()) return found->second;
  _isFull |= _glyphs.size() == MaxGlyphs;
  if (!_isFull) {
    const Glyph glyph = Store(typeface.Rasterise(character, style, pixelSize));
    // `Store` itself may have found the texture full.
    if (!_isFull) {
      _heldRoom += AreaOf(glyph);
      // After a `Reset`, texts may still be counted for a glyph that is only now stored again, and
      // such a glyph is not idle.
      if (!_shown.contains(key)) _idleRoom += AreaOf(glyph);
      return _glyphs[key] = glyph;
    }
  }
  s_overflowed = true;
  return {};
}

void GlyphAtlas::Show(std::span<const std::uint64_t> keys) {
  for (const std::uint64_t key : keys) {
    // Only the first text to show a glyph changes the idle room. A glyph that is not held counts
    // as 0 here and is settled in `Find`.
    if (_shown[key]++ == 0) _idleRoom -= RoomOf(key);
  }
}

void GlyphAtlas::Hide(std::span<const std::uint64_t> keys) {
  for (const std::uint64_t key : keys) {
    // Each key must have gone through `Show` before, as the entry is used without a check.
    const auto shown = _shown.find(key);
    if (--shown->second > 0) continue;
    _shown.erase(shown);
    _idleRoom += RoomOf(key);
  }
}

// `_shown` is kept, because the texts still count their keys and will hide them later.
void GlyphAtlas::Reset(int side) {
  _texture = Make<Texture>(side, side, Color32{255, 255, 255, 0});
  _glyphs.clear();
  _next = {Gap, Gap};
  _rowHeight = 0;
  _isFull = false;
  _heldRoom = 0;
  _idleRoom = 0;
}

std::uint64_t GlyphAtlas::RoomOf(std::uint64_t key) const {
  const auto found = _glyphs.find(key);
  return found == _glyphs.end() ? 0 : AreaOf(found->second);
}

GlyphAtlas::Glyph GlyphAtlas::Store(const Typeface::Bitmap& bitmap) {
  const int side = _texture->Width();
  const glm::ivec2 size = bitmap.size;
  // A glyph that would cross the right edge starts a new row below the tallest glyph of this one.
  if (_next.x + size.x + Gap > side) _next = {Gap, _next.y + std::exchange(_rowHeight, 0) + Gap};
  _isFull = _next.x + size.x + Gap > side || _next.y + size.y + Gap > side;
  if (_isFull) return {};

  const glm::ivec2 at = _next;
  _next.x += size.x + Gap;
  _rowHeight = std::max(_rowHeight, size.y);
  const std::span<Color32> pixels = _texture->EditPixels();
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) {
      // The texture is white throughout, so only alpha is written. The bitmap's rows are `pitch`
      // apart, which need not equal the width.
      pixels[(at.y + y) * side + at.x + x].a = bitmap.coverage[y * bitmap.pitch + x];
    }
  }
  // The bitmap's corner is its top left, with y upwards: a corner of (1, 12) and a size of (8, 10)
  // give a box from (1, 2) to (9, 12).
  const Vector2 bottomLeft(bitmap.corner.x, bitmap.corner.y - size.y);
  return {Rect::FromCorners(bottomLeft, bottomLeft + Vector2(size)),
          Rect::FromCorners(Vector2(at.x, at.y + size.y) / float(side),
                            Vector2(at.x + size.x, at.y) / float(side))};
}

}  // namespace Engine
