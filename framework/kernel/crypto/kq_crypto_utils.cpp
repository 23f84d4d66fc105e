/*
 * Offers hashing, Base64, hexadecimal and AES as free functions over strings of bytes. They share
 * no changing state: each call makes its own hash or cipher object. Bad input is raised as an
 * error, except that a missing file gives an empty hash.
 */
#include "framework/kernel/crypto/kq_crypto_utils.h"

#include <climits>
#include <cstdint>

#include <openssl/evp.h>

#include "engine/core/error.h"
#include "engine/core/text.h"
#include "engine/device/files.h"
#include "framework/kernel/crypto/aes_transform.h"
#include "framework/kernel/crypto/md5.h"
#include "framework/kernel/utils/text_encoding.h"

namespace DODuzuvozav::KQCryptoUtils {
namespace {

constexpr std::string_view Base64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

const unsigned char* Bytes(std::string_view bytes) {
  return reinterpret_cast<const unsigned char*>(bytes.data());
}

unsigned char* Room(std::string& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }

// The library counts in `int`, and its output can be longer than its input.
int SizeOf(std::string_view bytes) {
  // Half of INT_MAX leaves room for Base64, which turns 3 bytes into 4 digits.
  if (bytes.size() > INT_MAX / 2) Raise(ErrorKind::Argument, "the data is too large");
  return static_cast<int>(bytes.size());
}

std::string Middle16(const std::string& digits) {
  // A missing file comes here as an empty string, on which substr(8) would throw.
  return digits.empty() ? "" : digits.substr(8, 16);
}

}  // namespace

std::string MD5EncodeString32(std::string_view text) { return Md5::HexOf(ToAscii(text)); }

std::string MD5EncodeString16(std::string_view text) { return Middle16(MD5EncodeString32(text)); }

std::string MD5File32(const std::string& path) {
  if (!Files::Exists(path)) return "";
  Md5 hash;
  try {
    // Read in pieces, so a large file is never held in memory whole.
    Files::ReadInPieces(path, [&hash](std::string_view piece) { hash.Append(piece); });
  } catch (const Error& error) {
    Raise(ErrorKind::File, "md5 file fail, error:{}", error.what());
  }
  return hash.HexDigest();
}

std::string MD5File16(const std::string& path) { return Middle16(MD5File32(path)); }

std::string Base64Encode(std::string_view bytes) {
  // The 1 is for the zero byte that EVP_EncodeBlock writes after the text, and resize drops it.
  // Four bytes need (4 + 2) / 3 * 4 = 8 digits.
  std::string text((SizeOf(bytes) + 2) / 3 * 4 + 1, '\0');
  text.resize(EVP_EncodeBlock(Room(text), Bytes(bytes), SizeOf(bytes)));
  return text;
}

// The library takes padding anywhere and counts it as data, so the text is checked here.
std::string Base64Decode(std::string_view base64String) {
  std::string text(base64String);
  std::erase_if(text, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
  // The first character outside the alphabet starts the padding; min turns "none found" into the
  // full length. What follows must be nothing, "=" or "==".
  const std::size_t digits = std::min(text.find_first_not_of(Base64Alphabet), text.size());
  const std::string_view padding = std::string_view(text).substr(digits);
  if (text.size() % 4 != 0 || !std::string_view("==").starts_with(padding)) {
    Raise(ErrorKind::Format, "the text is not valid Base64");
  }
  std::string bytes(text.size() / 4 * 3, '\0');
  EVP_DecodeBlock(Room(bytes), Bytes(text), SizeOf(text));
  // The library counts each "=" as data: "QUI=" fills 3 bytes, and taking off 1 for the padding
  // leaves the 2 bytes of "AB".
  bytes.resize(bytes.size() - padding.size());
  return bytes;
}

std::string HexStringDecode(std::string_view hexString) {
  std::string bytes;
  for (; hexString.size() >= 2; hexString.remove_prefix(2)) {
    const auto byte = ParseNumber<std::uint8_t>(hexString.substr(0, 2), 16);
    // A leading plus is refused by itself, so that "+5" cannot pass for a byte.
    if (!byte || hexString.front() == '+') Raise(ErrorKind::Format, "the text is not hexadecimal");
    bytes += static_cast<char>(*byte);
  }
  return bytes;
}

// Sets up the key on each call; for many messages with one key, keep an AesTransform and call its
// Run.
std::string AesEncrypt(std::string_view value, std::string_view password) {
  return AesTransform(password, AesTransform::Direction::Encrypt).Run(value);
}

std::string AesDecrypt(std::string_view value, std::string_view password) {
  return AesTransform(password, AesTransform::Direction::Decrypt).Run(value);
}

}  // namespace DODuzuvozav::KQCryptoUtils
