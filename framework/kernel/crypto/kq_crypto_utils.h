// MD5, Base64 and AES helpers. Any thread may call them.
#pragma once

#include <string>
#include <string_view>

#include "framework/kernel/framework.h"

namespace DODuzuvozav::KQCryptoUtils {

// Hashes the text as ASCII, with "?" for each other character; `Md5` hashes bytes as they are. The
// short forms are the middle 16 digits.
std::string MD5EncodeString32(std::string_view text);
std::string MD5EncodeString16(std::string_view text);

// Empty when there is no such file.
std::string MD5File32(const std::string& path);
std::string MD5File16(const std::string& path);

std::string Base64Encode(std::string_view bytes);
// White space is passed over; any other invalid text is a format error.
std::string Base64Decode(std::string_view base64String);

// Two digits a byte; an odd last character is ignored.
std::string HexStringDecode(std::string_view hexString);

// CBC with PKCS#7 padding. The password's 16, 24 or 32 bytes are the key, and its first 16 the
// vector.
std::string AesEncrypt(std::string_view value, std::string_view password);
std::string AesDecrypt(std::string_view value, std::string_view password);

}  // namespace DODuzuvozav::KQCryptoUtils
