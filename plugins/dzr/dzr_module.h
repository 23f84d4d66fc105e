// The code module of the attribution and device-identity plugin.
#pragma once

#include <string_view>

#include "framework/kernel/framework.h"

namespace DODuzuvozav::Plugin::DZR {

inline constexpr std::string_view DZRModuleName = "com.veltrano.dzr";

void DeclareDZR(Module& module);

}  // namespace DODuzuvozav::Plugin::DZR
