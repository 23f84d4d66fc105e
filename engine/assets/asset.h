// A piece of content, usually loaded from a bundle, and the two kinds that are only their bytes.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/object.h"
#include "engine/core/text.h"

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
  std::string_view Text() const { return WithoutByteOrderMark(_bytes); }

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
