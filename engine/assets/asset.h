// A piece of content, usually loaded from a bundle, and the two kinds that are only their bytes.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/object.h"

namespace Engine {

class Asset : public Object {
 public:
  // For an asset from a bundle, its file's name without the extension.
  std::string name;
};

class TextAsset final : public Asset {
 public:
  explicit TextAsset(std::string bytes) : _bytes(std::move(bytes)) {}

  const std::string& Bytes() const { return _bytes; }
  // The bytes without a byte order mark.
  std::string_view Text() const {
    return std::string_view(_bytes).substr(_bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0);
  }

 private:
  std::string _bytes;
};

// A font file. Its bytes never move or change while a handle to it is held.
class Font final : public Asset {
 public:
  explicit Font(std::string bytes) : _bytes(std::move(bytes)) {}

  const std::string& Bytes() const { return _bytes; }

 private:
  std::string _bytes;
};

}  // namespace Engine
