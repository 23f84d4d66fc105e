// AES in CBC mode with PKCS#7 padding, set up once for a key and run on any number of messages. The
// key has 16, 24 or 32 bytes, and its first 16 are the vector of every message.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/kernel/framework.h"

struct evp_cipher_ctx_st;

namespace DODuzuvozav {

inline constexpr std::string_view CryptoError = "CryptoError";

class AesTransform {
 public:
  enum class Direction { Decrypt, Encrypt };

  static constexpr std::size_t BlockSize = 16;

  AesTransform(std::string_view key, Direction direction);

  std::string Run(std::string_view input);

  const std::string& Key() const { return _key; }

 private:
  std::string _key;
  std::unique_ptr<evp_cipher_ctx_st, void (*)(evp_cipher_ctx_st*)> _context;
};

}  // namespace DODuzuvozav
