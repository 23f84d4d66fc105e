/*
 * Turns a string of markup into the list of its tags. Each pattern is run over the whole string,
 * the matches of all four are sorted into markup order, and one forward pass keeps those that do
 * not overlap a tag already kept. Only then are the attributes read from the tag's bytes. Until a
 * node copies what it needs, everything is a view into the caller's string, and offsets come from
 * subtracting pointers.
 */
#include "framework/ui/rich_text/rich_text_node.h"

#include <algorithm>
#include <cmath>

#include <re2/re2.h>

#include "engine/core/text.h"

namespace DODuzuvozav {

namespace {

constexpr float MaxScale = 100;
constexpr float MaxMargin = 1e5f;

struct Match {
  RichTextType type;
  std::string_view whole;
  std::string_view group;
};

// The (?s) prefix lets a dot match a line break, so a tag may span lines.
struct Grammar {
  // By bytes, so that invalid UTF-8 matches like any other text.
  Grammar(RichTextType type, const std::string& pattern)
      : type(type), expression("(?s)" + pattern, RE2::Latin1) {}

  RichTextType type;
  RE2 expression;
};

// Of each kind no more than could be used, and one to show that there were more.
std::vector<Match> FindMatches(std::string_view markup) {
  [[clang::no_destroy]] static const Grammar s_grammars[] = {
      {RichTextType::Image, "<image (.+?)/>"},
      {RichTextType::Prefab, "<prefab (.+?)/>"},
      {RichTextType::Text, "<text[^>]+>(.*?)(</text>)"},
      {RichTextType::HyperLink, "<link[^>]+>(.*?)(</link>)"}};

  std::vector<Match> matches;
  const re2::StringPiece text(markup.data(), markup.size());
  for (const auto& [type, expression] : s_grammars) {
    re2::StringPiece groups[2];
    for (std::size_t from = 0, count = 0; count <= RichTextMarkup::MaxNodes; ++count) {
      if (!expression.Match(text, from, text.size(), RE2::UNANCHORED, groups, 2)) break;
      matches.push_back(
          {type, {groups[0].data(), groups[0].size()}, {groups[1].data(), groups[1].size()}});
      // Going on after the whole match keeps matches of one kind from overlapping each other.
      from = groups[0].end() - text.begin();
    }
  }
  // Addresses give the markup order because every view points into the same buffer. There are no
  // ties, as each pattern begins with different letters.
  std::ranges::sort(matches, {}, [](const Match& match) { return match.whole.data(); });
  return matches;
}

// `key` ends in "=". Empty when there is no such attribute.
std::string_view Attribute(std::string_view tag, std::string_view key) {
  const std::size_t found = tag.find(key);
  if (found == tag.npos) return {};
  const std::string_view value = tag.substr(found + key.size());
  for (std::string_view rest = value; !rest.empty();) {
    // Measured before the character is taken, so the white space is left out: "a asset=b />"
    // yields "a".
    const std::size_t length = value.size() - rest.size();
    if (IsWhiteSpace(TakeCharacter(rest))) return value.substr(0, length);
  }
  return {};
}

void ReadNumber(std::string_view text, float most, float& field) {
  const auto number = ParseNumber<float>(text);
  // The field keeps its default when there is no finite number. A NaN would pass through the
  // clamp. A scale of 250 becomes 100, and -250 becomes -100.
  if (number && std::isfinite(*number)) field = std::clamp(*number, -most, most);
}

RichTextNode ReadNode(const Match& match, std::size_t begin) {
  using enum RichTextType;
  const std::string_view tag = match.whole;
  RichTextNode node{.type = match.type, .begin = begin, .end = begin + tag.size()};
  if (const std::string_view id = Attribute(tag, "id="); !id.empty()) node.id = id;
  // For an image or a prefab the group holds the attributes, not words.
  if (node.type == Text || node.type == HyperLink) node.innerText = match.group;
  if (node.type == HyperLink) {
    node.hyperLinkContent = Attribute(tag, "content=");
    return node;
  }
  ReadNumber(Attribute(tag, "scale="), MaxScale, node.scale);
  ReadNumber(Attribute(tag, "margin="), MaxMargin, node.margin);
  node.assetKey = Attribute(tag, "asset=");
  if (node.type == Text) node.textSize = ParseNumber<int>(Attribute(tag, "size=")).value_or(0);
  return node;
}

}  // namespace

RichTextMarkup RichTextMarkup::Parse(std::string_view markup) {
  RichTextMarkup parsed;
  for (const Match& match : FindMatches(markup)) {
    const std::size_t begin = match.whole.data() - markup.data();
    // Kept nodes are in order and disjoint, so the last one has the furthest end. With a link over
    // bytes 0 to 40, an image at 20 stays plain text and a tag at 40 is kept.
    const bool overlaps = !parsed.nodes.empty() && begin < parsed.nodes.back().end;
    if (overlaps || parsed.nodes.size() == MaxNodes) {
      parsed.hasPlainTags = true;
    } else {
      parsed.nodes.push_back(ReadNode(match, begin));
    }
  }
  return parsed;
}

}  // namespace DODuzuvozav
