// The framework's shared constants.
#pragma once

#include <string_view>

#include "framework/kernel/utils/text_encoding.h"

namespace DODuzuvozav::KQConst {

inline constexpr std::string_view DODuzuvozavPkgId = "com.veltrano.framework.core";
inline constexpr std::string_view FrameworkRootMenuName = "Veltrano";
inline constexpr std::string_view ConfigurationRootDirName = "Configuration";
inline constexpr TextEncoding UTF8NoBomEncoding = TextEncoding::Utf8;
// Neither this name nor ConfigManifestName holds a path separator, so joining the two, as in
// "Config/ConfigManifest.txt", needs one added.
inline constexpr std::string_view ConfigFolder = "Config";
inline constexpr std::string_view ConfigManifestName = "ConfigManifest.txt";
inline constexpr std::string_view ConfigKey = "config_md5";
inline constexpr int PacketEncodeBufferLen = 65536;

}  // namespace DODuzuvozav::KQConst
