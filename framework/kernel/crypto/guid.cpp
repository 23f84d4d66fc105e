/*
 * Makes random identifiers from OpenSSL's generator and writes them as text or as bytes with a
 * mixed byte order.
 */
#include "framework/kernel/crypto/guid.h"

#include <algorithm>

#include <openssl/rand.h>

#include "engine/core/error.h"
#include "engine/core/text.h"

namespace DODuzuvozav {

Guid Guid::New() {
  unsigned char bytes[16];
  if (RAND_bytes(bytes, sizeof bytes) != 1) {
    Raise(ErrorKind::InvalidOperation, "the system has no random numbers");
  }
  // Version 4 and the variant of RFC 4122.
  bytes[6] = (bytes[6] & 0x0f) | 0x40;
  bytes[8] = (bytes[8] & 0x3f) | 0x80;
  return Guid(std::string(std::begin(bytes), std::end(bytes)));
}

std::string Guid::ToString() const {
  std::string text = ToHex(_bytes);
  // Each position counts the dashes already put in, so the order must stay ascending.
  for (const int position : {8, 13, 18, 23}) text.insert(position, "-");
  return text;
}

std::string Guid::ToBytes() const {
  std::string bytes = _bytes;
  // The bytes 00 11 22 33 of the first group become 33 22 11 00; the last eight bytes stay as they
  // are.
  for (const auto& [first, last] : {std::pair{0, 4}, {4, 6}, {6, 8}}) {
    std::reverse(bytes.begin() + first, bytes.begin() + last);
  }
  return bytes;
}

}  // namespace DODuzuvozav
