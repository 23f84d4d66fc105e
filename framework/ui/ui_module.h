// The code module of the presentation toolkit.
#pragma once

#include <string_view>

#include "framework/kernel/framework.h"

namespace Engine {
class Module;
}

namespace DODuzuvozav {

inline constexpr std::string_view UIModuleName = "com.veltrano.framework.ui";

void DeclareUI(Module& module);

}  // namespace DODuzuvozav
