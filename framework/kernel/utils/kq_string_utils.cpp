#include "framework/kernel/utils/kq_string_utils.h"

#include <re2/re2.h>
#include <utf8proc.h>

#include "engine/core/error.h"
#include "engine/core/text.h"

namespace DODuzuvozav {
namespace {

bool IsUpper(char32_t character) { return utf8proc_category(character) == UTF8PROC_CATEGORY_LU; }

bool IsLower(char32_t character) { return utf8proc_category(character) == UTF8PROC_CATEGORY_LL; }

std::string ChangeFirst(std::string_view input, bool (*applies)(char32_t), auto change) {
  if (input.empty()) return "";
  std::string_view rest = input;
  const char32_t first = TakeCharacter(rest);
  if (!applies(first)) return std::string(input);
  std::string text;
  AppendCharacter(text, change(first));
  return text.append(rest);
}

}  // namespace

WildcardRegex::WildcardRegex(const std::string& expression, bool ignoreCase) {
  RE2::Options options(RE2::Quiet);
  options.set_case_sensitive(!ignoreCase);
  _regex = std::make_shared<RE2>(expression, options);
  if (!_regex->ok()) Raise(ErrorKind::Argument, "invalid pattern: {}", _regex->error());
}

bool WildcardRegex::IsMatch(std::string_view text) const {
  return RE2::PartialMatch({text.data(), text.size()}, *_regex);
}

std::string KQStringUtils::CamelCaseToUnderscore(std::string_view input) {
  std::string text;
  while (!input.empty()) {
    const char32_t character = TakeCharacter(input);
    if (!text.empty() && IsUpper(character)) text += '_';
    AppendCharacter(text, character);
  }
  return text;
}

std::string KQStringUtils::UpperFirstLetter(std::string_view input) {
  return ChangeFirst(input, &IsLower, &utf8proc_toupper);
}

std::string KQStringUtils::LowerFirstLetter(std::string_view input) {
  return ChangeFirst(input, &IsUpper, &utf8proc_tolower);
}

std::string KQStringUtils::LowerCamelCasePrefix(std::string_view input) {
  std::size_t firstLower = 0;
  for (auto rest = input; !rest.empty() && !IsLower(TakeCharacter(rest));) ++firstLower;
  if (firstLower < 3) return LowerFirstLetter(input);
  const std::string_view prefix = FirstCharacters(input, firstLower - 1);
  return ToLower(prefix).append(input.substr(prefix.size()));
}

std::string KQStringUtils::ReplacePrefix(std::string_view input, std::string_view prefixString,
                                         std::string_view replaceWith) {
  if (!input.starts_with(prefixString)) return std::string(input);
  return std::string(replaceWith).append(input.substr(prefixString.size()));
}

std::string KQStringUtils::ReplaceSurffix(std::string_view input, std::string_view surffixString,
                                          std::string_view replaceWith) {
  if (!input.ends_with(surffixString)) return std::string(input);
  input.remove_suffix(surffixString.size());
  return std::string(input).append(replaceWith);
}

std::string KQStringUtils::ByteArrayToHexString(std::string_view bytes) {
  std::string list;
  for (const unsigned char byte : bytes) {
    list += fmt::format("{}{:#x}", list.empty() ? "" : ",", byte);
  }
  return "[" + list + "]";
}

std::string KQStringUtils::ByteArrayToHexString(std::string_view bytes, int startIndex,
                                                int length) {
  if (startIndex < 0 || length < 0 || length > std::ssize(bytes) - startIndex) {
    Raise(ErrorKind::OutOfRange, "{} bytes from {} are not among {}", length, startIndex,
          bytes.size());
  }
  return ByteArrayToHexString(bytes.substr(startIndex, length));
}

std::string KQStringUtils::GetWildcardRegexString(std::string_view wildcardStr) {
  constexpr std::string_view Escaped = R"(.$^{[(|)+\)";
  std::string expression;
  for (const char c : wildcardStr) {
    if (c == '*' || c == '?') expression += '.';
    if (Escaped.find(c) != Escaped.npos) expression += '\\';
    expression += c;
  }
  return expression + '$';
}

WildcardRegex KQStringUtils::GetWildcardRegex(std::string_view wildcardStr, bool ignoreCase) {
  return {GetWildcardRegexString(wildcardStr), ignoreCase};
}

std::string& StringBuilderExtensions::AppendFixedWidth(std::string& sb,
                                                       std::optional<std::string_view> msg,
                                                       int fixedWidth, bool isLeftPendding,
                                                       std::string_view fill) {
  const std::string_view text = msg.value_or("null");
  const std::size_t step = CountCharacters(fill);
  std::string padding;
  for (auto count = CountCharacters(text); step > 0 && std::cmp_less(count, fixedWidth);
       count += step) {
    padding += fill;
  }
  return isLeftPendding ? sb.append(padding).append(text) : sb.append(text).append(padding);
}

}  // namespace DODuzuvozav
