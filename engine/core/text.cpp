/*
 * Walks UTF-8 text one code point at a time. TakeCharacter shortens the caller's view and
 * AppendCharacter writes the character back as bytes; counting, trimming, case changes and repair
 * are loops over these two. Splitting, replacing and hex work on plain bytes. Functions that
 * return a view point into the caller's text, which must outlive the result.
 */
#include "engine/core/text.h"

#include <utf8proc.h>

namespace Engine {
namespace {

std::string ChangeCase(std::string_view text, utf8proc_int32_t (*change)(utf8proc_int32_t)) {
  std::string changed;
  // Only an estimate: a character's other case may take a different number of bytes.
  changed.reserve(text.size());
  while (!text.empty()) {
    AppendCharacter(changed, change(static_cast<utf8proc_int32_t>(TakeCharacter(text))));
  }
  return changed;
}

}  // namespace

char32_t TakeCharacter(std::string_view& text) {
  utf8proc_int32_t character = 0;
  const auto size = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                                     static_cast<utf8proc_ssize_t>(text.size()), &character);
  // A decoding error comes back as a negative size. One byte is then skipped, so that the loops
  // over the text still advance: "\xFF" followed by "a" gives U+FFFD, then 'a'.
  text.remove_prefix(size > 0 ? size : 1);
  return size > 0 ? character : U'\uFFFD';
}

void AppendCharacter(std::string& text, char32_t character) {
  utf8proc_uint8_t bytes[4];
  const auto size = utf8proc_encode_char(static_cast<utf8proc_int32_t>(character), bytes);
  text.append(reinterpret_cast<const char*>(bytes), size);
}

std::size_t CountCharacters(std::string_view text) {
  std::size_t count = 0;
  for (; !text.empty(); ++count) TakeCharacter(text);
  return count;
}

std::string_view FirstCharacters(std::string_view text, std::size_t count) {
  std::string_view rest = text;
  for (; count > 0 && !rest.empty(); --count) TakeCharacter(rest);
  return text.substr(0, text.size() - rest.size());
}

std::string ToValidUtf8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  while (!bytes.empty()) AppendCharacter(text, TakeCharacter(bytes));
  return text;
}

bool IsWhiteSpace(char32_t character) {
  if (character < 0x80) return character == ' ' || (character >= '\t' && character <= '\r');
  const auto category = utf8proc_category(static_cast<utf8proc_int32_t>(character));
  // U+0085 is a control character by category, so it needs a test of its own.
  return character == 0x85 || category == UTF8PROC_CATEGORY_ZS ||
         category == UTF8PROC_CATEGORY_ZL || category == UTF8PROC_CATEGORY_ZP;
}

std::string_view Trim(std::string_view text) {
  const char* first = nullptr;
  const char* last = nullptr;
  while (!text.empty()) {
    const char* start = text.data();
    if (IsWhiteSpace(TakeCharacter(text))) continue;
    if (!first) first = start;
    // Moves past each character that is not white space, so blanks between words stay and those at
    // the end fall outside.
    last = text.data();
  }
  return first ? std::string_view(first, last) : std::string_view("");
}

std::string ToLower(std::string_view text) { return ChangeCase(text, &utf8proc_tolower); }

std::string ToUpper(std::string_view text) { return ChangeCase(text, &utf8proc_toupper); }

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  // The rest after the last separator is added below the loop: "a,,b" gives "a", "" and "b".
  for (std::size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1)) {
    pieces.push_back(text.substr(0, end));
  }
  pieces.push_back(text);
  return pieces;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  // An empty `from` would be found at 0 forever. Inserted text is not searched again: "aaa" with
  // "aa" replaced by "b" gives "ba".
  for (std::size_t at; !from.empty() && (at = text.find(from)) != text.npos;) {
    result.append(text.substr(0, at)).append(to);
    text.remove_prefix(at + from.size());
  }
  return result.append(text);
}

std::string ToHex(std::string_view bytes) {
  constexpr std::string_view Digits = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  // Unsigned, because a negative char would give an index outside the digits.
  for (const unsigned char byte : bytes) {
    hex += Digits[byte >> 4];
    hex += Digits[byte & 15];
  }
  return hex;
}

}  // namespace Engine
