// Breaks a text into lines and places its glyphs. Sizes do not depend on the screen's resolution.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/text/typeface.h"

namespace Engine {

struct TextSettings {
  // None for the default font.
  Ref<Font> font;
  int fontSize = 28;
  FontStyle fontStyle = FontStyle::Normal;
  Color color = Color::White();
  bool richText = true;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1;
  bool wraps = true;
  // Leaves out the lines after the first that do not fit the area.
  bool truncates = false;
  Rect area;
  // How sharp the glyphs are made.
  float pixelsPerUnit = 1;
};

// The widest line, and the height of all lines.
Vector2 MeasureText(std::string_view text, const TextSettings& settings);

// Adds a quad for each character that is not white space and for each placeholder: upper left,
// upper right, lower right, lower left. Its texture is the glyph atlas's, and `glyphs` is given
// the atlas's key of each glyph.
void GenerateText(std::string_view text, const TextSettings& settings, Mesh& mesh,
                  std::vector<std::uint64_t>* glyphs = nullptr);

// Where a caret stands after `characters` characters: as high as its line, and without width.
Rect FindCaret(std::string_view text, const TextSettings& settings, std::size_t characters);

}  // namespace Engine
