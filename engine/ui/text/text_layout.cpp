/*
 * Turns a string into lines of styled characters, and those into a size, a mesh or the place of a
 * caret. Each entry point builds a `Paragraphs`, whose constructor reads the markup, gives the
 * characters their widths and breaks the lines. The result lies in the two vectors below and not
 * in the object, so building a second one overwrites what the first laid out. Lengths are in the
 * rect's units; only `GenerateText` goes by pixels, to snap glyphs and to choose their size.
 */
#include "engine/ui/text/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/text/glyph_atlas.h"
#include "engine/ui/text/markup.h"

namespace Engine {
namespace {

constexpr int SpacesPerTab = 4;
// Lets a text fit the very width that it asked for.
constexpr float WidthTolerance = 0.01f;

// `begin` and `end` are indices into `s_characters`, the end excluded. Blanks at a wrap stay
// inside this range but are left out of `width`.
struct Line {
  std::size_t begin = 0;
  std::size_t end = 0;
  float width = 0;
  float ascent = 0;
  float height = 0;
  // From the top of the text.
  float top = 0;
};

// Reused, so that laying out allocates nothing. One `Paragraphs` lives at a time.
[[clang::no_destroy]] std::vector<StyledCharacter> s_characters;
[[clang::no_destroy]] std::vector<Line> s_lines;

// A no-break space does not count as blank, so it offers no break of its own and is not trimmed
// where a line wraps.
bool IsBlank(const StyledCharacter& c) { return !c.IsGlyph() && c.character != U'\u00A0'; }

// Placeholders, and the scripts that are written without blanks.
bool StandsAlone(const StyledCharacter& c) {
  return c.isQuad || (c.character >= 0x2E80 && c.character <= 0x9FFF) ||
         (c.character >= 0xFF00 && c.character <= 0xFFEF);
}

// After a blank a break is allowed whatever follows. Elsewhere one side has to stand alone and the
// right one must not be a closer: two ideographs may be parted, but an ideograph and the "。" after
// it may not, nor may two Latin letters.
bool MayBreakBetween(const StyledCharacter& before, const StyledCharacter& after) {
  constexpr std::u32string_view Closers = U",.!?:;)、。，．！？：；）」』】》";
  if (IsBlank(before)) return true;
  return (StandsAlone(before) || StandsAlone(after)) &&
         Closers.find(after.character) == Closers.npos;
}

class Paragraphs {
 public:
  // The settings are kept by reference, so they have to outlive the object.
  Paragraphs(std::string_view text, const TextSettings& settings)
      : _settings(settings),
        _typeface(Typeface::Of(settings.font)),
        _fontSize(std::clamp(settings.fontSize, 1, MaxFontSize)) {
    const StyledCharacter plain{
        .style = settings.fontStyle, .color = Color32::From(settings.color), .size = _fontSize};
    ReadMarkup(text, settings.richText, plain, s_characters);
    // Advances are fractions of the font size: 0.5 at size 28 gives a width of 14. Placeholders
    // keep the width that they came with.
    for (StyledCharacter& c : s_characters) {
      if (!c.isQuad) c.width = AdvanceOf(c) * c.size;
    }
    BreakLines();
  }

  Typeface& GetTypeface() const { return _typeface; }

  // There is a last line even for an empty text, since `BreakLines` ends by adding one. Its height
  // counts in full whatever the spacing: two lines of 30 at a spacing of 2 make 60 + 30 = 90.
  float Height() const { return s_lines.back().top + s_lines.back().height; }

  // Has to run before `StartOf`, which aligns by the height of the lines that are left. With lines
  // of 30 in an area of 70, three make 90 and the last goes; the first stays even if it does not
  // fit.
  void DropLinesOutside() {
    while (s_lines.size() > 1 && Height() > _settings.area.height + WidthTolerance) {
      s_lines.pop_back();
    }
  }

  // The left end of the line's baseline.
  Vector2 StartOf(const Line& line) const {
    const Rect area = _settings.area;
    // The spare room times the alignment's factor: a line of 60 in an area of 100 starts 20 in for
    // a factor of 0.5. The room is negative when the text is larger than the area.
    const Vector2 before =
        (area.Size() - Vector2(line.width, Height())) * AlignmentOf(_settings.alignment);
    return {area.x + before.x, area.Max().y - before.y - line.top - line.ascent};
  }

 private:
  float AdvanceOf(const StyledCharacter& c) const {
    // Tested first, as a tab is also below the space and would otherwise get no width, like the
    // other control characters.
    if (c.character == '\t') return SpacesPerTab * _typeface.Advance(' ', c.style);
    return c.character < ' ' && !c.IsGlyph() ? 0 : _typeface.Advance(c.character, c.style);
  }

  // Fills each line with as much as fits. `lastBreak` is never reset; it counts only while it lies
  // past the present line's `begin`.
  void BreakLines() {
    s_lines.clear();
    const float room = _settings.wraps ? _settings.area.width + WidthTolerance : INFINITY;
    std::size_t begin = 0;
    std::size_t lastBreak = 0;
    float width = 0;
    for (std::size_t i = 0; i < s_characters.size(); ++i) {
      const StyledCharacter& c = s_characters[i];
      // The line feed itself belongs to no line: one ends before it and the next begins after it.
      if (c.character == '\n') {
        AddLine(std::exchange(begin, i + 1), i, false);
        width = 0;
        continue;
      }
      width += c.width;
      // The first character of a line stays however wide it is, so each line takes at least one
      // and the loop ends. Blanks add width but never cause a wrap themselves.
      if (i == begin || IsBlank(c)) continue;
      if (MayBreakBetween(s_characters[i - 1], c)) lastBreak = i;
      if (!(width > room)) continue;
      // A word that is wider than the line is broken wherever it has to be.
      const std::size_t end = lastBreak > begin ? lastBreak : i;
      AddLine(std::exchange(begin, end), end, true);
      // Steps back so that the characters after the break are measured again for the new line.
      // With "ab cd", 10 for each character and room for 35, the "c" reaches 40; the line becomes
      // [0, 3) and the loop goes on at 3.
      i = end - 1;
      width = 0;
    }
    // Also gives a text that ends in a line feed its empty last line.
    AddLine(begin, s_characters.size(), false);
  }

  void AddLine(std::size_t begin, std::size_t end, bool wrapped) {
    // Takes the range before the trimming below, which moves only the local `end`. A caret can
    // thus still stand among the trailing blanks, while alignment ignores them.
    Line line{begin, end};
    while (wrapped && end > begin && IsBlank(s_characters[end - 1])) --end;
    float size = 0;
    float quadHeight = 0;
    for (const StyledCharacter& c : std::span(s_characters).subspan(begin, end - begin)) {
      line.width += c.width;
      float& largest = c.isQuad ? quadHeight : size;
      largest = std::max(largest, c.size);
    }
    // An empty line, or one with placeholders only, is as high as the font size asks.
    if (size == 0) size = _fontSize;
    // A placeholder as high as the font size, like a tall accent, may rise a little over the line.
    const float rise = std::max(quadHeight - size, 0.f);
    line.ascent = size * _typeface.Ascent() + rise;
    line.height = size * _typeface.LineHeight() + rise;
    // The spacing scales the distance from the line before, not this line's own height.
    if (!s_lines.empty())
      line.top = s_lines.back().top + s_lines.back().height * _settings.lineSpacing;
    s_lines.push_back(line);
  }

  const TextSettings& _settings;
  Typeface& _typeface;
  float _fontSize;
};

void AddGlyph(Mesh& mesh, Rect box, Color32 color, Rect uv) {
  mesh.AddRect(box, color, uv);
  // A glyph starts at its upper left corner.
  std::rotate(mesh.vertices.end() - 4, mesh.vertices.end() - 3, mesh.vertices.end());
}

}  // namespace

Vector2 MeasureText(std::string_view text, const TextSettings& settings) {
  const Paragraphs paragraphs(text, settings);
  // Rounded up, so a rect given this size is no narrower than the widest line.
  return glm::ceil(Vector2(std::ranges::max(s_lines, {}, &Line::width).width, paragraphs.Height()));
}

void GenerateText(std::string_view text, const TextSettings& settings, Mesh& mesh,
                  std::vector<std::uint64_t>* glyphs) {
  if (text.empty()) return;
  Paragraphs paragraphs(text, settings);
  if (settings.truncates) paragraphs.DropLinesOutside();
  const float density = settings.pixelsPerUnit;
  for (const Line& line : s_lines) {
    Vector2 pen = paragraphs.StartOf(line);
    for (const StyledCharacter& c :
         std::span(s_characters).subspan(line.begin, line.end - line.begin)) {
      // Only the drawn position is snapped; `pen` keeps its fraction, so rounding errors do not
      // add up along the line. At a density of 2, 10.3 becomes 20.6, then 21, and is drawn at
      // 10.5.
      const Vector2 at = glm::round(pen * density) / density;
      pen.x += c.width;
      if (c.isQuad) {
        AddGlyph(mesh, {at.x, at.y, c.width, c.size}, c.color, {});
      } else if (c.IsGlyph()) {
        const float wanted = std::round(c.size * density);
        const float pixelSize = std::clamp<float>(wanted, 1, GlyphAtlas::MaxPixelSize);
        // Unless the size was clamped, one pixel of the atlas covers exactly one of the screen. A
        // clamped glyph is stretched to the size asked for instead.
        const float scale = pixelSize == wanted ? 1 / density : c.size / pixelSize;
        Typeface& typeface = paragraphs.GetTypeface();
        const auto [box, uv] =
            GlyphAtlas::Shared().Find(typeface, c.character, c.style, static_cast<int>(pixelSize));
        if (glyphs) {
          glyphs->push_back(GlyphAtlas::KeyOf(typeface, c.character, c.style, int(pixelSize)));
        }
        AddGlyph(mesh, Rect::FromCorners(at + box.Min() * scale, at + box.Max() * scale), c.color,
                 uv);
      }
    }
  }
}

Rect FindCaret(std::string_view text, const TextSettings& settings, std::size_t characters) {
  const Paragraphs paragraphs(text, settings);
  // The last line that begins at or before the position. With lines [0, 3) and [3, 5), position 3
  // stands at the start of the second. The first line begins at 0, so `prev` has a line to step
  // back to.
  const Line& line = *std::prev(std::ranges::upper_bound(s_lines, characters, {}, &Line::begin));
  Vector2 pen = paragraphs.StartOf(line);
  for (std::size_t i = line.begin; i < std::min(characters, line.end); ++i) {
    pen.x += s_characters[i].width;
  }
  return {pen.x, pen.y + line.ascent - line.height, 0, line.height};
}

}  // namespace Engine
