/*
 * Computes MD5 through an OpenSSL context that the constructor starts and Append feeds. Digest can
 * be called at any point, and appending may go on after it.
 */
#include "framework/kernel/crypto/md5.h"

#include <openssl/evp.h>

#include "engine/core/error.h"
#include "engine/core/text.h"

namespace DODuzuvozav {
namespace {

// OpenSSL can refuse MD5, for instance when it is set up for FIPS, so each step's status is
// tested.
void Check(int status) {
  if (status != 1) Raise(ErrorKind::InvalidOperation, "the crypto library cannot compute MD5");
}

}  // namespace

std::string Md5::HexOf(std::string_view bytes) {
  Md5 hash;
  hash.Append(bytes);
  return hash.HexDigest();
}

Md5::Md5() : _context(EVP_MD_CTX_new(), &EVP_MD_CTX_free) {
  Check(EVP_DigestInit_ex(_context.get(), EVP_md5(), nullptr));
}

void Md5::Append(std::string_view bytes) {
  Check(EVP_DigestUpdate(_context.get(), bytes.data(), bytes.size()));
}

std::string Md5::Digest() const {
  const Context copy(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  // Finishing ends a context, so a copy is finished and the original can take more bytes.
  Check(EVP_MD_CTX_copy_ex(copy.get(), _context.get()));
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned size = 0;
  Check(EVP_DigestFinal_ex(copy.get(), digest, &size));
  return {digest, digest + size};
}

std::string Md5::HexDigest() const { return ToHex(Digest()); }

}  // namespace DODuzuvozav
