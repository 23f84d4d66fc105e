/*
 * Turns a text with style tags into a flat list of characters, each with its style, colour, size
 * and byte offset. The reader tries a tag at every position and otherwise takes one character,
 * styled by the tags open at that point. Bold and italic are depth counters, while colours and
 * sizes are stacks whose top applies. Glyph counts and offsets come from the same pass, so they
 * agree with the list.
 */
#include "engine/ui/text/markup.h"

#include <algorithm>
#include <optional>

#include "engine/core/text.h"

namespace Engine {
namespace {

// Bounds the search for a tag's end, so that a text full of "<" stays linear.
constexpr std::size_t MaxTagLength = 128;
constexpr float MaxQuadSide = 1e5f;

constexpr std::pair<std::string_view, std::string_view> ColorNames[] = {
    {"black", "#000"},     {"blue", "#00f"},      {"brown", "#a52a2a"}, {"cyan", "#0ff"},
    {"green", "#008000"},  {"grey", "#808080"},   {"lime", "#0f0"},     {"magenta", "#f0f"},
    {"orange", "#ffa500"}, {"purple", "#800080"}, {"red", "#f00"},      {"white", "#fff"},
    {"yellow", "#ff0"}};

// A name, or "#" and one or two digits for each of three or four channels.
std::optional<Color> ParseColor(std::string_view text) {
  // A name is swapped for its digits and then parsed like any other colour.
  for (const auto& [name, digits] : ColorNames) {
    if (text == name) text = digits;
  }
  if (!text.starts_with('#')) return std::nullopt;
  text.remove_prefix(1);
  // Five digits give a width of 2 and then fail the length check, as they make neither three nor
  // four channels.
  const std::size_t width = text.size() > 4 ? 2 : 1;
  if (text.size() != 3 * width && text.size() != 4 * width) return std::nullopt;
  // Alpha stays 1 when only three channels are given.
  float channels[] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < text.size() / width; ++i) {
    const auto number = ParseNumber<unsigned>(text.substr(i * width, width), 16);
    if (!number) return std::nullopt;
    // One digit spans the whole range too: "8" gives 8/15, the same as "88" with 136/255.
    channels[i] = *number / (width == 1 ? 15.f : 255.f);
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<float> ParseLength(std::string_view text, float most) {
  const auto number = ParseNumber<double>(text);
  if (!number) return std::nullopt;
  // Zero, negative numbers and NaN all give 0, which is a valid result; only text that is no
  // number gives none. The limit is applied as a double, before the value is narrowed.
  return *number > 0 ? static_cast<float>(std::min<double>(*number, most)) : 0;
}

// The key carries its leading space and its "=", so it matches only at the start of an attribute.
// The value ends at a space or a slash, so "width=20/" reads as 20.
std::optional<float> QuadSide(std::string_view attributes, std::string_view key) {
  const std::size_t found = attributes.find(key);
  if (found == attributes.npos) return std::nullopt;
  const std::string_view rest = attributes.substr(found + key.size());
  return ParseLength(rest.substr(0, rest.find_first_of(" /")), MaxQuadSide);
}

// Each kind of tag nests by itself, so a stray or crossed closing tag does no harm.
class MarkupReader {
 public:
  MarkupReader(const StyledCharacter& plain, std::vector<StyledCharacter>& characters)
      : _plain(plain), _characters(characters) {}

  StyledCharacter Styled(char32_t character) const {
    // Tags can only add to the plain style: a text that is bold by itself stays bold after any
    // closing tag.
    const int style = int(_plain.style) | (_bold > 0 ? int(FontStyle::Bold) : 0) |
                      (_italic > 0 ? int(FontStyle::Italic) : 0);
    return {.character = character,
            .style = FontStyle(style),
            .color = _colors.empty() ? _plain.color : _colors.back(),
            .size = _sizes.empty() ? _plain.size : _sizes.back()};
  }

  // Takes a tag off the front of `text`, if one stands there.
  bool TakeTag(std::string_view& text) {
    // The ">" must lie within the first `MaxTagLength` bytes, counting the "<".
    const std::size_t end =
        text.starts_with('<') ? text.substr(0, MaxTagLength).find('>') : text.npos;
    if (end == text.npos) return false;
    const std::string_view tag = text.substr(1, end - 1);
    // An unknown tag leaves `text` untouched, so its "<" is then read as an ordinary character.
    if (!(tag.starts_with('/') ? Close(tag.substr(1)) : Open(tag))) return false;
    text.remove_prefix(end + 1);
    return true;
  }

 private:
  bool Open(std::string_view tag) {
    // Without a "=", `find` gives `npos`, adding 1 wraps to 0, and the value is the whole tag. The
    // branches that use the value all require a "=".
    std::string_view value = tag.substr(tag.find('=') + 1);
    // The length check keeps a lone quote from making `size() - 2` wrap round.
    if (value.size() > 1 && value.front() == '"') value = value.substr(1, value.size() - 2);
    StyledCharacter now = Styled(0);
    if (tag == "b" || tag == "i") {
      ++(tag == "b" ? _bold : _italic);
    } else if (tag.starts_with("color=")) {
      const auto color = ParseColor(value);
      const Color fade{1, 1, 1, _plain.color.ToColor().a};
      // An unreadable colour pushes the current one again, so that its closing tag has an entry of
      // its own to remove. The tag's alpha is multiplied by the plain one: 0.5 in a text of 0.5
      // gives 0.25.
      _colors.push_back(color ? Color32::From(*color * fade) : now.color);
    } else if (tag.starts_with("size=")) {
      // Sizes end up between 1 and `MaxFontSize`: 0 becomes 1 and 5000 becomes 1000. An unreadable
      // size repeats the current one.
      _sizes.push_back(std::max(ParseLength(value, MaxFontSize).value_or(now.size), 1.f));
    } else if (tag.starts_with("quad ")) {
      now.isQuad = true;
      now.size = QuadSide(tag, " height=").value_or(now.size);
      // The height must be set first, since a quad without a width is square: a height of 20 alone
      // gives 20 by 20.
      now.width = QuadSide(tag, " width=").value_or(now.size);
      _characters.push_back(now);
    } else {
      // A material tag is taken out of the text but changes nothing.
      return tag.starts_with("material=");
    }
    return true;
  }

  bool Close(std::string_view name) {
    if (name == "b" || name == "i") {
      int& depth = name == "b" ? _bold : _italic;
      // A stray closing tag must not take the depth below 0, or it would cancel the next opening
      // tag.
      depth = std::max(depth - 1, 0);
    } else if (name == "color") {
      if (!_colors.empty()) _colors.pop_back();
    } else if (name == "size") {
      if (!_sizes.empty()) _sizes.pop_back();
    } else {
      return name == "material";
    }
    return true;
  }

  const StyledCharacter& _plain;
  std::vector<StyledCharacter>& _characters;
  int _bold = 0;
  int _italic = 0;
  std::vector<Color32> _colors;
  std::vector<float> _sizes;
};

}  // namespace

// A quad's `character` is 0, so it is recognised by its flag.
bool StyledCharacter::IsGlyph() const { return isQuad || !IsWhiteSpace(character); }

void ReadMarkup(std::string_view text, bool withTags, const StyledCharacter& plain,
                std::vector<StyledCharacter>& characters) {
  characters.clear();
  MarkupReader reader(plain, characters);
  for (std::string_view rest = text; !rest.empty() && characters.size() < MaxTextLength;) {
    // Taken before anything is read, as reading shortens `rest`. In "<b>a" the "a" gets offset 3.
    const std::size_t offset = text.size() - rest.size();
    const std::size_t count = characters.size();
    if (!withTags || !reader.TakeTag(rest)) {
      characters.push_back(reader.Styled(TakeCharacter(rest)));
    }
    // Style tags add no character, and without this check they would overwrite the offset of the
    // one before.
    if (characters.size() > count) characters.back().offset = offset;
  }
}

std::size_t CountGlyphs(std::string_view text, bool withTags) {
  return FindGlyphOffsets(text, withTags).size();
}

std::vector<std::size_t> FindGlyphOffsets(std::string_view text, bool withTags) {
  std::vector<StyledCharacter> characters;
  // The plain style can be empty, because only offsets and the kind of character matter here.
  ReadMarkup(text, withTags, {}, characters);
  std::vector<std::size_t> offsets;
  for (const StyledCharacter& character : characters) {
    // "a b" gives the offsets 0 and 2, as the space is no glyph.
    if (character.IsGlyph()) offsets.push_back(character.offset);
  }
  return offsets;
}

}  // namespace Engine
