// Operations on text. Text is UTF-8 and a character is a code point.
#pragma once

#include <charconv>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Takes the first character off `text`, which is not empty. An invalid byte gives U+FFFD.
char32_t TakeCharacter(std::string_view& text);
void AppendCharacter(std::string& text, char32_t character);

std::size_t CountCharacters(std::string_view text);
// The first `count` characters of `text`, or all of it.
std::string_view FirstCharacters(std::string_view text, std::size_t count);
// `bytes` with each invalid byte replaced by U+FFFD.
std::string ToValidUtf8(std::string_view bytes);

inline std::string_view WithoutByteOrderMark(std::string_view text) {
  return text.substr(text.starts_with("\xEF\xBB\xBF") ? 3 : 0);
}

bool IsWhiteSpace(char32_t character);
std::string_view Trim(std::string_view text);
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);

// Always gives at least one piece; empty pieces are kept.
std::vector<std::string_view> Split(std::string_view text, char separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// Two lower-case digits a byte.
std::string ToHex(std::string_view bytes);

// The whole of `text` as a number; none when it is anything else or out of range.
template <class Number, class... Base>
std::optional<Number> ParseNumber(std::string_view text, Base... base) {
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  Number number{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number, base...);
  if (error != std::errc() || stop != end) return std::nullopt;
  return number;
}

}  // namespace Engine
