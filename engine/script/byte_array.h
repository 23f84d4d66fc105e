// The two ways in which bytes reach a script.
#pragma once

#include <string>

namespace Engine {

// Bytes that a script receives as a string.
using LuaByteString = std::string;

// Bytes that a script receives as a `ByteArray`. A script may pass a string in its place.
struct ByteArray {
  std::string bytes;

  bool operator==(const ByteArray&) const = default;
};

}  // namespace Engine
