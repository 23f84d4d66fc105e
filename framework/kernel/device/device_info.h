// Facts about the device and its network. Main thread only.
#pragma once

#include <string>

#include "framework/kernel/framework.h"

namespace DODuzuvozav::DeviceInfo {

// One identifier for each install, kept in the preferences.
std::string GetDeviceUniqueIdentifier();
// The same without the cache: the stored identifier, else a new one, which is saved at once.
std::string GenAndroidIdentifier();

std::string GetDeviceModel();
std::string GetOperatingSystem();
// "android", "ios" or "editor".
std::string GetDeviceType();

// The first such address of the host's own name; empty when it has none. These wait for the lookup,
// and raise its failure.
std::string GetIpv4();
std::string GetIpv6();
// Hexadecimal digits without separators; empty when there is none.
std::string GetMacAddress();

bool IsNetworkEnabled();
bool IsWiFikEnabled();

}  // namespace DODuzuvozav::DeviceInfo
