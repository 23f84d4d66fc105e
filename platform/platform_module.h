// The code module of the adapters to the phone's services and outside SDKs.
#pragma once

#include <string_view>

#include "framework/kernel/framework.h"

namespace DODuzuvozav {

inline constexpr std::string_view PlatformModuleName = "com.veltrano.framework.platform";

void DeclarePlatform(Module& module);

}  // namespace DODuzuvozav

// Most of the adapters belong to the game's namespace.
namespace Game {

using namespace DODuzuvozav;

// The module's parts, each defined in the `*_api.cpp` file beside the classes that it describes.
void DeclareNotifications(Module& module);
void DeclareServiceAdapters(Module& module);
void DeclareSystemLinks(Module& module);

}  // namespace Game
