// The network client's code module.
#pragma once

#include <string_view>

#include "framework/kernel/framework.h"

namespace DODuzuvozav {

inline constexpr std::string_view NetModuleName = "com.veltrano.framework.net";

void DeclareNet(Module& module);

}  // namespace DODuzuvozav
