// The code module of the adapters to the phone's services and outside SDKs.
#pragma once

#include <string_view>

#include "framework/kernel/framework.h"

// Most of the adapters belong to the game's namespace.
namespace Game {
using namespace DODuzuvozav;
}

namespace DODuzuvozav {

inline constexpr std::string_view PlatformModuleName = "com.veltrano.framework.platform";

void DeclarePlatform(Module& module);

}  // namespace DODuzuvozav
