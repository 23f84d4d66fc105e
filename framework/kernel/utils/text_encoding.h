// The encodings in which a text file can be stored.
#pragma once

#include <string>
#include <string_view>

#include "framework/kernel/framework.h"

namespace DODuzuvozav {

// All but the first open with a byte-order mark.
enum class TextEncoding { Utf8, Utf8WithBom, Utf16LE, Utf16BE, Utf32LE, Utf32BE };

std::string EncodeText(std::string_view text, TextEncoding encoding);

// Takes the encoding from the byte-order mark; UTF-8 without one. What is invalid becomes U+FFFD.
std::string DecodeText(std::string_view bytes);

// One byte a character: "?" for each above 127.
std::string ToAscii(std::string_view text);

}  // namespace DODuzuvozav
