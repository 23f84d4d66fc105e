#include "framework/kernel/utils/text_encoding.h"

#include <algorithm>

#include "engine/core/text.h"

namespace DODuzuvozav {
namespace {

using namespace std::string_view_literals;

constexpr char32_t Replacement = U'\uFFFD';
constexpr char32_t HighSurrogates = 0xD800;
constexpr char32_t LowSurrogates = 0xDC00;
constexpr char32_t FirstPaired = 0x10000;

struct Layout {
  TextEncoding encoding;
  std::string_view mark;
  std::size_t unitSize;
  bool isBigEndian;

  int ShiftOf(std::size_t byte) const { return 8 * (isBigEndian ? unitSize - 1 - byte : byte); }

  void AppendUnit(std::string& bytes, char32_t unit) const {
    for (std::size_t i = 0; i < unitSize; ++i) bytes += static_cast<char>(unit >> ShiftOf(i));
  }

  char32_t FirstUnit(std::string_view bytes) const {
    if (bytes.size() < unitSize) return Replacement;
    char32_t unit = 0;
    for (std::size_t i = 0; i < unitSize; ++i) {
      unit |= char32_t{static_cast<unsigned char>(bytes[i])} << ShiftOf(i);
    }
    return unit;
  }
};

// A mark stands before those that it begins with.
constexpr Layout Layouts[] = {
    {TextEncoding::Utf32LE, "\xFF\xFE\0\0"sv, 4, false},
    {TextEncoding::Utf32BE, "\0\0\xFE\xFF"sv, 4, true},
    {TextEncoding::Utf16LE, "\xFF\xFE", 2, false},
    {TextEncoding::Utf16BE, "\xFE\xFF", 2, true},
    {TextEncoding::Utf8WithBom, "\xEF\xBB\xBF", 1, false},
    {TextEncoding::Utf8, "", 1, false},
};

bool IsIn(char32_t unit, char32_t surrogates) { return (unit & ~0x3FFu) == surrogates; }

}  // namespace

std::string EncodeText(std::string_view text, TextEncoding encoding) {
  const Layout& layout = *std::ranges::find(Layouts, encoding, &Layout::encoding);
  std::string bytes(layout.mark);
  if (layout.unitSize == 1) return bytes.append(text);
  while (!text.empty()) {
    const char32_t character = TakeCharacter(text);
    if (layout.unitSize == 2 && character >= FirstPaired) {
      layout.AppendUnit(bytes, HighSurrogates + ((character - FirstPaired) >> 10));
      layout.AppendUnit(bytes, LowSurrogates + (character & 0x3FF));
    } else {
      layout.AppendUnit(bytes, character);
    }
  }
  return bytes;
}

std::string DecodeText(std::string_view bytes) {
  const Layout& layout = *std::ranges::find_if(
      Layouts, [bytes](const Layout& each) { return bytes.starts_with(each.mark); });
  bytes.remove_prefix(layout.mark.size());
  if (layout.unitSize == 1) return ToValidUtf8(bytes);

  const auto take = [&] {
    const char32_t unit = layout.FirstUnit(bytes);
    bytes.remove_prefix(std::min(layout.unitSize, bytes.size()));
    return unit;
  };
  std::string text;
  while (!bytes.empty()) {
    char32_t unit = take();
    if (layout.unitSize == 2 && IsIn(unit, HighSurrogates) &&
        IsIn(layout.FirstUnit(bytes), LowSurrogates)) {
      unit = FirstPaired + ((unit - HighSurrogates) << 10) + (take() - LowSurrogates);
    }
    const bool isInvalid =
        IsIn(unit, HighSurrogates) || IsIn(unit, LowSurrogates) || unit > 0x10FFFF;
    AppendCharacter(text, isInvalid ? Replacement : unit);
  }
  return text;
}

std::string ToAscii(std::string_view text) {
  std::string ascii;
  ascii.reserve(text.size());
  while (!text.empty()) {
    const char32_t character = TakeCharacter(text);
    ascii += character < 0x80 ? static_cast<char>(character) : '?';
  }
  return ascii;
}

}  // namespace DODuzuvozav
