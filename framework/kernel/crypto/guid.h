// A random 128-bit identifier.
#pragma once

#include <string>
#include <utility>

#include "framework/kernel/framework.h"

namespace DODuzuvozav {

class Guid {
 public:
  static Guid New();

  // Lower case, in the groups 8-4-4-4-12.
  std::string ToString() const;
  // The 16 bytes, the first three groups little-endian.
  std::string ToBytes() const;

 private:
  explicit Guid(std::string bytes) : _bytes(std::move(bytes)) {}

  // In the order of the text.
  std::string _bytes;
};

}  // namespace DODuzuvozav
