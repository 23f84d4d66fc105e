// The kinds of file that become assets.
#pragma once

#include <string>
#include <string_view>

#include "engine/assets/sprite_atlas.h"
#include "engine/scene/view_template.h"

namespace Engine {

struct AssetSource {
  // The file's name without its extension.
  std::string name;
  // What a format error calls the file.
  std::string label;
  std::string bytes;
  std::string settings;
  // For documents only.
  AssetResolver resolve;
};

struct AssetFormat {
  // Formats that the packer makes, and that no file of a project has.
  static constexpr std::string_view Atlas = "atlas";
  static constexpr std::string_view Manifest = "manifest";

  // Null when there is none of that name.
  static const AssetFormat* Find(std::string_view name);

  // An extension, in lower case and with its dot, or one of the names above.
  std::string_view name;
  // An image gives a `Sprite`. Raises a format error that begins with the source's label.
  Ref<Object> (*read)(AssetSource& source);
  // A document is YAML that may refer to other assets, and is read on the main thread. Everything
  // else may be read on any.
  bool isDocument = false;
  // Whether a file of a few bytes may still take long to read, as an image of large sides does.
  // None for formats whose files take the time that their bytes do.
  bool (*isSlowToRead)(std::string_view bytes) = nullptr;
};

// The settings that go with the PNG of an atlas's texture.
std::string DescribeAtlas(const SpriteAtlas& atlas);

}  // namespace Engine
