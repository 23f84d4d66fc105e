// The code module of content delivery and local data.
#pragma once

#include <string_view>

#include "framework/kernel/framework.h"

namespace DODuzuvozav {

inline constexpr std::string_view ContentModuleName = "com.veltrano.framework.content";

void DeclareContent(Module& module);

// Its parts, each defined in the `*_api.cpp` file beside the classes that it describes.
void DeclareAssetManager(Module& module);
void DeclareDatabase(Module& module);
void DeclareConfig(Module& module);
void DeclareDownloads(Module& module);
void DeclarePatch(Module& module);

}  // namespace DODuzuvozav
