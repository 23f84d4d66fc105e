// The cipher of the packets: AES-CBC with PKCS#7 padding, whose vector is the start of the key. The
// game server follows the same rule. Main thread only.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav {

class AESPacketCrypto final : public Object {
 public:
  // The most bytes that either direction gives.
  static constexpr std::size_t MaxLength = 65536;

  // An empty key stands for the `packetKey` of `KQKeySetting`. Any other has 16, 24 or 32
  // characters, of which those outside ASCII count as "?".
  static std::string Encrypt(std::string_view buffer, std::string_view key);
  static std::string Decrypt(std::string_view buffer, std::string_view key);

  // The 16 bytes of the digest of the text as ASCII.
  static std::string Md5Encode16(std::string_view inputData);
};

}  // namespace DODuzuvozav
