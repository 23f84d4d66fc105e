// The style tags of a text: <b>, <i>, <color=...>, <size=...> and <material=...>, each with its
// closing tag, and the blank placeholder <quad width=... height=... />. Anything else is text.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/text/typeface.h"

namespace Engine {

inline constexpr int MaxFontSize = 1000;
// What a text holds beyond this many characters is not shown.
inline constexpr std::size_t MaxTextLength = 1 << 15;

struct StyledCharacter {
  // White space takes room but is no glyph.
  bool IsGlyph() const;

  char32_t character = 0;
  FontStyle style = FontStyle::Normal;
  bool isQuad = false;
  Color32 color;
  // The font size, or a quad's height.
  float size = 0;
  // A quad has it from its tag, and a character from the layout.
  float width = 0;
  // The byte of the text at which it, or its tag, begins.
  std::size_t offset = 0;
};

// Replaces the contents of `characters`. `plain` has the style outside all tags; its alpha also
// fades the colours of tags.
void ReadMarkup(std::string_view text, bool withTags, const StyledCharacter& plain,
                std::vector<StyledCharacter>& characters);

// How many four-vertex glyphs the mesh of this text has, when none is cut off.
std::size_t CountGlyphs(std::string_view text, bool withTags = true);
// The byte of the text at which each of them begins.
std::vector<std::size_t> FindGlyphOffsets(std::string_view text, bool withTags = true);

}  // namespace Engine
