// The kernel's code module.
#pragma once

#include <string_view>

#include "framework/kernel/framework.h"

namespace DODuzuvozav {

inline constexpr std::string_view KernelModuleName = "com.veltrano.framework.kernel";

void DeclareKernel(Module& module);

// Its parts, each defined in the `*_api.cpp` file beside the classes that it describes.
void DeclareCrypto(Module& module);
void DeclareDeviceServices(Module& module);
void DeclareExtensions(Module& module);
void DeclareGameSettings(Module& module);
void DeclareHosting(Module& module);
void DeclareLogging(Module& module);
void DeclarePlugins(Module& module);
void DeclareSettings(Module& module);
void DeclareStartup(Module& module);

}  // namespace DODuzuvozav
