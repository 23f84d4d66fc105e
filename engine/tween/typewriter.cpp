/*
 * Splits both texts into characters and tags once, when they are given, and then answers each
 * progress by joining the front of the new text to the tail of the old. Tags are paired during the
 * split, so that slicing only has to follow the kinds and can drop a pair that encloses nothing.
 * Progress counts characters, while offsets and sizes count bytes.
 */
#include "engine/tween/typewriter.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/text.h"

namespace Engine {
namespace {

// `tag` must begin with `<`, but may run on past its end: `<color=red>` and `</color>` both give
// `color`.
std::string_view NameOf(std::string_view tag) {
  tag.remove_prefix(tag.starts_with("</") ? 2 : 1);
  const auto end = std::ranges::find_if(tag, [](unsigned char c) { return !std::isalpha(c); });
  return {tag.begin(), end};
}

// The size of the tag that `text` begins with; 0 when it begins with none.
std::size_t TagSize(std::string_view text) {
  if (!text.starts_with('<') || NameOf(text).empty()) return 0;
  // Another `<` before the `>` means no tag: in `<b <i>` only `<i>` is one.
  const std::size_t end = text.find_first_of("<>", 1);
  return end != text.npos && text[end] == '>' ? end + 1 : 0;
}

}  // namespace

Typewriter::Pieces::Pieces(std::string whole) : text(std::move(whole)) {
  std::vector<std::size_t> open;
  const std::string_view all = text;
  for (std::string_view rest = all; !rest.empty();) {
    const std::size_t offset = all.size() - rest.size();
    const std::string_view tag = rest.substr(0, TagSize(rest));
    tag.empty() ? void(TakeCharacter(rest)) : rest.remove_prefix(tag.size());
    pieces.push_back({offset, all.size() - rest.size() - offset});
    // Tags count as characters until they are paired: `a<b>c</b>` reaches 4, and the pair takes 2
    // off again.
    ++characters;

    if (tag.empty() || tag.ends_with("/>")) continue;
    if (!tag.starts_with("</")) {
      open.push_back(pieces.size() - 1);
      continue;
    }
    // Tags opened inside the match lose their chance of a partner, as `<i>` does in `<b><i></b>`.
    // Pairs thus nest strictly, which lets `Slice` pop its stack without a check.
    while (!open.empty() && NameOf(all.substr(pieces[open.back()].offset)) != NameOf(tag)) {
      open.pop_back();
    }
    if (open.empty()) continue;
    pieces[open.back()].kind = Kind::Opening;
    pieces.back().kind = Kind::Closing;
    open.pop_back();
    characters -= 2;
  }
}

std::string Typewriter::Pieces::Slice(std::size_t first, std::size_t last) const {
  std::string slice;
  // For each open tag: where it begins in the slice, and how many characters came before it.
  std::vector<std::pair<std::size_t, std::size_t>> open;
  std::size_t index = 0;
  std::size_t taken = 0;
  for (const Piece& piece : pieces) {
    if (piece.kind == Kind::Character) {
      if (const std::size_t at = index++; at < first || at >= last) continue;
      ++taken;
    } else if (piece.kind == Kind::Opening) {
      open.emplace_back(slice.size(), taken);
    } else {
      const auto [begin, takenBefore] = open.back();
      open.pop_back();
      // Nothing was taken inside this pair, so its opening tag is cut off again and the closing
      // one left out.
      if (taken == takenBefore) {
        slice.resize(begin);
        continue;
      }
    }
    slice.append(text, piece.offset, piece.size);
  }
  return slice;
}

std::string Typewriter::TextAt(double progress) const {
  if (!(progress > 0)) return _start.text;
  if (progress >= 1) return _end.text;
  const auto share = [progress](const Pieces& of) {
    return static_cast<std::size_t>(std::lround(progress * static_cast<double>(of.characters)));
  };
  const std::size_t typed = share(_end);
  // Going from 10 characters to 4, halfway gives 2 new ones and the last 5 old ones. When the new
  // text is ahead of the old one's length, the second slice is empty.
  return _end.Slice(0, typed) + _start.Slice(std::max(typed, share(_start)), _start.characters);
}

}  // namespace Engine
