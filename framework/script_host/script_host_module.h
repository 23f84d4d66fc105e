// The Lua host's code module.
#pragma once

#include <string_view>

#include "framework/kernel/framework.h"

namespace DODuzuvozav {

inline constexpr std::string_view ScriptHostModuleName = "com.veltrano.framework.script_host";

void DeclareScriptHost(Module& module);

// Its parts, each defined in the `*_api.cpp` file beside the classes that it describes.
void DeclareLuaHost(Module& module);
void DeclareUtility(Module& module);

}  // namespace DODuzuvozav
