/*
 * Registers the crypto helpers in the reflection module under KQCryptoUtils. Functions that deal
 * only in text are bound directly, while those with binary input or output go through lambdas that
 * unwrap and wrap a ByteArray, which keeps bytes apart from text.
 */
#include "engine/reflect/module.h"
#include "framework/kernel/crypto/kq_crypto_utils.h"
#include "framework/kernel/kernel_module.h"

namespace DODuzuvozav {

// Callers find the methods by these strings, so a changed string breaks them even though this
// still compiles.
void DeclareCrypto(Module& module) {
  using namespace KQCryptoUtils;
  module.Namespace("KQCryptoUtils")
      .Method<&MD5EncodeString32>("MD5EncodeString32")
      .Method<&MD5EncodeString16>("MD5EncodeString16")
      .Method<&MD5File32>("MD5File32")
      .Method<&MD5File16>("MD5File16")
      .Method("Base64Encode", [](const ByteArray& array) { return Base64Encode(array.bytes); })
      .Method("Base64Decode", [](std::string_view text) { return ByteArray{Base64Decode(text)}; })
      .Method("HexStringDecode",
              [](std::string_view text) { return ByteArray{HexStringDecode(text)}; })
      .Method("AesEncrypt",
              [](const ByteArray& value, std::string_view password) {
                return ByteArray{AesEncrypt(value.bytes, password)};
              })
      .Method("AesDecrypt", [](const ByteArray& value, std::string_view password) {
        return ByteArray{AesDecrypt(value.bytes, password)};
      });
}

}  // namespace DODuzuvozav
