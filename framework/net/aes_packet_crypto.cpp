#include "framework/net/aes_packet_crypto.h"

#include <optional>

#include "engine/core/error.h"
#include "framework/kernel/crypto/aes_transform.h"
#include "framework/kernel/crypto/md5.h"
#include "framework/kernel/logging/kq_logger.h"
#include "framework/kernel/settings/kq_key_setting.h"
#include "framework/kernel/utils/text_encoding.h"

namespace DODuzuvozav {
namespace {

constinit ClassLogger s_logger("AESPacketCrypto");

// One direction's transforms: the default key's, and that of the key used last, since a connection
// keeps to one key.
class Transforms {
 public:
  explicit Transforms(AesTransform::Direction direction) : _direction(direction) {}

  std::string Run(std::string_view input, std::string_view key) {
    std::string output = For(key).Run(input);
    if (output.size() > AESPacketCrypto::MaxLength) {
      Raise(ErrorKind::Argument, "{} bytes do not fit the cipher's buffer of {}", output.size(),
            AESPacketCrypto::MaxLength);
    }
    return output;
  }

 private:
  AesTransform& For(std::string_view key) {
    if (key.empty()) {
      if (!_default) _default = MakeFor(KQKeySetting::Instance()->packetKey);
      return *_default;
    }
    if (!_last || _last->Key() != key) _last = MakeFor(key);
    return *_last;
  }

  AesTransform MakeFor(std::string_view key) const try {
    return AesTransform(ToAscii(key), _direction);
  } catch (const Error& error) {
    // The error's text names the key's length, never the key.
    s_logger->Warn(error);
    throw;
  }

  const AesTransform::Direction _direction;
  std::optional<AesTransform> _default;
  std::optional<AesTransform> _last;
};

}  // namespace

std::string AESPacketCrypto::Encrypt(std::string_view buffer, std::string_view key) {
  [[clang::no_destroy]] static Transforms s_encryptors(AesTransform::Direction::Encrypt);
  return s_encryptors.Run(buffer, key);
}

std::string AESPacketCrypto::Decrypt(std::string_view buffer, std::string_view key) {
  [[clang::no_destroy]] static Transforms s_decryptors(AesTransform::Direction::Decrypt);
  return s_decryptors.Run(buffer, key);
}

std::string AESPacketCrypto::Md5Encode16(std::string_view inputData) {
  Md5 md5;
  md5.Append(ToAscii(inputData));
  return md5.Digest();
}

}  // namespace DODuzuvozav
