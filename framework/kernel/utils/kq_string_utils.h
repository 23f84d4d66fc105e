// Name-case conversions, prefixes and suffixes, byte dumps, wildcards and padding.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/kernel/framework.h"

namespace re2 {
class RE2;
}

namespace DODuzuvozav {

class WildcardRegex {
 public:
  WildcardRegex(const std::string& expression, bool ignoreCase);

  // Whether the expression is found anywhere in `text`.
  bool IsMatch(std::string_view text) const;

 private:
  std::shared_ptr<const re2::RE2> _regex;
};

namespace KQStringUtils {

// "MainView" gives "Main_View".
std::string CamelCaseToUnderscore(std::string_view input);
std::string UpperFirstLetter(std::string_view input);
std::string LowerFirstLetter(std::string_view input);
// "HTTPRequest" gives "httpRequest".
std::string LowerCamelCasePrefix(std::string_view input);

std::string ReplacePrefix(std::string_view input, std::string_view prefixString,
                          std::string_view replaceWith);
std::string ReplaceSurffix(std::string_view input, std::string_view surffixString,
                           std::string_view replaceWith);

// "[0x5,0xff]". A range outside the bytes is an error.
std::string ByteArrayToHexString(std::string_view bytes);
std::string ByteArrayToHexString(std::string_view bytes, int startIndex, int length);

// "*" stands for any text and "?" for one character or none. Only the end is anchored.
std::string GetWildcardRegexString(std::string_view wildcardStr);
WildcardRegex GetWildcardRegex(std::string_view wildcardStr, bool ignoreCase);

}  // namespace KQStringUtils

namespace StringBuilderExtensions {

// Pads with whole copies of `fill`, so it may overshoot. A missing message is written as "null".
std::string& AppendFixedWidth(std::string& sb, std::optional<std::string_view> msg, int fixedWidth,
                              bool isLeftPendding, std::string_view fill = " ");

}  // namespace StringBuilderExtensions

}  // namespace DODuzuvozav
