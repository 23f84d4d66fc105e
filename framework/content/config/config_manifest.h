// Says under which file name each configuration is stored: a JSON object from key to name.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "framework/kernel/framework.h"

namespace DODuzuvozav {

using ConfigManifest = std::unordered_map<std::string, std::string>;

// A manifest is a short list of names. One above this is refused unread: a larger text could hold
// the frame and the memory for seconds while it is parsed.
constexpr std::size_t MaxConfigManifestSize = 1 << 20;

// Raises a format error for anything but a JSON object of at most `MaxConfigManifestSize` bytes. A
// member that is not a text is skipped with a warning. The names are as they came: check one before
// it joins a path.
ConfigManifest ParseConfigManifest(std::string_view text);

}  // namespace DODuzuvozav
