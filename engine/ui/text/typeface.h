// A font, opened by FreeType. Its measures are fractions of the font size.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>

#include "engine/assets/asset.h"
#include "engine/core/math.h"

struct FT_FaceRec_;

namespace Engine {

enum class FontStyle : std::uint8_t { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

inline bool Includes(FontStyle style, FontStyle part) { return int(style) & int(part); }

class Typeface {
 public:
  // The default font's for none, and, with a warning, for a font that cannot be read. Good until
  // the next call.
  static Typeface& Of(const Ref<Font>& font);

  // Use `Of`.
  explicit Typeface(Ref<Font> font);

  // No two typefaces of a process share one.
  std::uint32_t Id() const { return _id; }

  // From the top of a line to its baseline, and to the top of the next.
  float Ascent() const;
  float LineHeight() const;

  // A character that the font lacks comes from the default font, here and below.
  float Advance(char32_t character, FontStyle style);

  struct Bitmap {
    // Its top left corner, from the pen's place on the baseline, with y up.
    glm::ivec2 corner{};
    glm::ivec2 size{};
    int pitch = 0;
    // Good until the next call.
    const std::uint8_t* coverage = nullptr;
  };
  Bitmap Rasterise(char32_t character, FontStyle style, int pixelSize);

 private:
  static Typeface& Default();
  FT_FaceRec_* FaceWith(char32_t character) const;

  Ref<Font> _font;
  std::unique_ptr<FT_FaceRec_, int (*)(FT_FaceRec_*)> _face;
  std::uint32_t _id;
  std::unordered_map<char32_t, float> _advances;
};

}  // namespace Engine
