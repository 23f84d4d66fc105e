// The MD5 digest of bytes that may come in pieces.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/kernel/framework.h"

struct evp_md_ctx_st;

namespace DODuzuvozav {

class Md5 {
 public:
  // 32 lower-case hexadecimal digits.
  static std::string HexOf(std::string_view bytes);

  Md5();

  void Append(std::string_view bytes);
  // The 16 bytes of the digest of all that has been appended so far.
  std::string Digest() const;
  std::string HexDigest() const;

 private:
  using Context = std::unique_ptr<evp_md_ctx_st, void (*)(evp_md_ctx_st*)>;

  Context _context;
};

}  // namespace DODuzuvozav
