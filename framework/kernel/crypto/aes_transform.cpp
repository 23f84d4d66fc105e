/*
 * Runs AES through one OpenSSL context. The constructor chooses the cipher by the key's length and
 * sets key and direction; Run then starts afresh for each message. Run changes the context, so two
 * threads must not use one object at the same time.
 */
#include "framework/kernel/crypto/aes_transform.h"

#include <climits>

#include <openssl/err.h>
#include <openssl/evp.h>

#include "engine/core/error.h"

namespace DODuzuvozav {
namespace {

const unsigned char* Bytes(std::string_view bytes) {
  return reinterpret_cast<const unsigned char*>(bytes.data());
}

const EVP_CIPHER* CipherFor(std::string_view key) {
  if (key.size() == 16) return EVP_aes_128_cbc();
  if (key.size() == 24) return EVP_aes_192_cbc();
  if (key.size() == 32) return EVP_aes_256_cbc();
  Raise(CryptoError, "an AES password has 16, 24 or 32 bytes, not {}", key.size());
}

[[noreturn]] void RaiseCipherError() {
  // Left in the thread's queue, the error would be taken for one of a TLS connection.
  ERR_clear_error();
  Raise(CryptoError, "the AES key is wrong or the data is damaged");
}

}  // namespace

AesTransform::AesTransform(std::string_view key, Direction direction)
    : _key(key), _context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free) {
  if (!_context || !EVP_CipherInit_ex(_context.get(), CipherFor(key), nullptr, Bytes(key), nullptr,
                                      direction == Direction::Encrypt)) {
    RaiseCipherError();
  }
}

std::string AesTransform::Run(std::string_view input) {
  // OpenSSL counts in int, and the output can be one block longer than the input.
  if (input.size() > INT_MAX - BlockSize) Raise(ErrorKind::Argument, "the data is too large");
  constexpr int SameDirection = -1;
  std::string output(input.size() + BlockSize, '\0');
  auto* room = reinterpret_cast<unsigned char*>(output.data());
  int body = 0;
  int tail = 0;
  // Null cipher and key keep those already set, and -1 keeps the direction; only the vector is set
  // again. CBC takes 16 bytes for it, the first of the key.
  if (!EVP_CipherInit_ex(_context.get(), nullptr, nullptr, nullptr, Bytes(_key), SameDirection) ||
      !EVP_CipherUpdate(_context.get(), room, &body, Bytes(input),
                        static_cast<int>(input.size())) ||
      !EVP_CipherFinal_ex(_context.get(), room + body, &tail)) {
    RaiseCipherError();
  }
  output.resize(body + tail);
  return output;
}

}  // namespace DODuzuvozav
