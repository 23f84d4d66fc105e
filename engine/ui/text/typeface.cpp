/*
 * Opens fonts with FreeType and gives the measures and bitmaps of their characters. `Of` looks a
 * font up among those already opened, or adds it; `Advance` and `Rasterise` then choose a face for
 * each character by way of `FaceWith`, which turns to the default font for what is lacking. A face
 * has a single glyph slot that each load overwrites, which is why a bitmap has to be used before
 * the next is made.
 */
#include "engine/ui/text/typeface.h"

#include <algorithm>
#include <list>

#include <freetype/freetype.h>
#include <freetype/ftadvanc.h>
#include <freetype/ftoutln.h>

#include "engine/core/console.h"
#include "engine/device/files.h"

namespace Engine {
namespace {

// A fraction of the font size, added to the advance as well as to the outline so that bold letters
// keep their distance.
constexpr float BoldWidening = 0.04f;
// In 16.16 fixed point: 0x3800 / 0x10000 = 0.21875, so a point 64 above the baseline moves 14 to
// the right.
constexpr FT_Matrix ItalicShear{0x10000, 0x3800, 0, 0x10000};

// A list, because adding or erasing one entry leaves references to the others valid.
[[clang::no_destroy]] std::list<Typeface> s_opened;
std::uint32_t s_lastId = 0;

// Null unless the bytes are a font of outlines.
FT_Face OpenFace(const std::string& bytes) {
  static FT_Library s_library = nullptr;
  if (!s_library && FT_Init_FreeType(&s_library) != 0) return nullptr;
  FT_Face face = nullptr;
  const auto* data = reinterpret_cast<const FT_Byte*>(bytes.data());
  // FreeType does not copy the bytes, so they have to stay in place for as long as the face lives.
  if (FT_New_Memory_Face(s_library, data, std::ssize(bytes), 0, &face) != 0) return nullptr;
  if (FT_IS_SCALABLE(face) && face->units_per_EM > 0) return face;
  FT_Done_Face(face);
  return nullptr;
}

}  // namespace

Typeface& Typeface::Of(const Ref<Font>& font) {
  if (!font) return Default();
  auto found = std::ranges::find(s_opened, font, &Typeface::_font);
  // A font that cannot be read stays in the list without a face, so later calls neither open it
  // nor warn again. Entries whose font is gone are cleared out only when another is added.
  if (found == s_opened.end()) {
    std::erase_if(s_opened, [](const Typeface& each) { return !each._font; });
    found = s_opened.emplace(s_opened.end(), font);
    if (!found->_face) Console::Warn(fmt::format("The font '{}' cannot be read", font->name));
  }
  return found->_face ? *found : Default();
}

Typeface::Typeface(Ref<Font> font)
    : _font(std::move(font)), _face(OpenFace(_font->Bytes()), FT_Done_Face), _id(++s_lastId) {}

float Typeface::Ascent() const { return float(_face->ascender) / _face->units_per_EM; }

float Typeface::LineHeight() const { return float(_face->height) / _face->units_per_EM; }

float Typeface::Advance(char32_t character, FontStyle style) {
  // Cached by character alone, as the style only adds a constant afterwards.
  const auto [found, isNew] = _advances.try_emplace(character);
  if (isNew) {
    const FT_Face face = FaceWith(character);
    FT_Fixed units = 0;
    FT_Get_Advance(face, FT_Get_Char_Index(face, character), FT_LOAD_NO_SCALE, &units);
    // Divided by the units of the face that was used, since the default font's may differ.
    found->second = float(units) / face->units_per_EM;
  }
  return found->second + (Includes(style, FontStyle::Bold) ? BoldWidening : 0);
}

Typeface::Bitmap Typeface::Rasterise(char32_t character, FontStyle style, int pixelSize) {
  const FT_Face face = FaceWith(character);
  // Without embedded bitmaps the slot holds an outline, which the bold and italic steps need. A
  // failure gives an empty bitmap.
  if (FT_Set_Pixel_Sizes(face, 0, pixelSize) != 0 ||
      FT_Load_Char(face, character, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) {
    return {};
  }
  const FT_GlyphSlot glyph = face->glyph;
  if (Includes(style, FontStyle::Bold)) {
    // FreeType counts in 64ths of a pixel here: at 50 pixels the outline widens by about 128, or 2
    // pixels.
    FT_Outline_EmboldenXY(&glyph->outline, FT_Pos(pixelSize * 64 * BoldWidening), 0);
  }
  if (Includes(style, FontStyle::Italic)) FT_Outline_Transform(&glyph->outline, &ItalicShear);
  if (FT_Render_Glyph(glyph, FT_RENDER_MODE_NORMAL) != 0) return {};
  const FT_Bitmap& bitmap = glyph->bitmap;
  return {{glyph->bitmap_left, glyph->bitmap_top},
          {bitmap.width, bitmap.rows},
          bitmap.pitch,
          bitmap.buffer};
}

Typeface& Typeface::Default() {
  [[clang::no_destroy]] static Typeface s_default(Make<Font>(Files::Read(KQ_DEFAULT_FONT)));
  if (!s_default._face) Raise(ErrorKind::Format, "{} is not a font", KQ_DEFAULT_FONT);
  return s_default;
}

FT_Face Typeface::FaceWith(char32_t character) const {
  // Index 0 is FreeType's answer for a missing character. If the default font lacks it too, that
  // font's own missing glyph is shown.
  return FT_Get_Char_Index(_face.get(), character) != 0 ? _face.get() : Default()._face.get();
}

}  // namespace Engine
