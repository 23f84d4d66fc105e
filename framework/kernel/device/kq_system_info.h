// Which platform is running.
#pragma once

#include "engine/device/device_profile.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav::KQSystemInfo {

inline bool IsAndroid() { return Device::Platform() == RuntimePlatform::Android; }
inline bool IsiOS() { return Device::Platform() == RuntimePlatform::iOS; }

// The editor and the desktop player count as macOS when the profile's operating system says so.
inline bool IsMacOS() {
  const std::string& system = Device::Profile().operatingSystem;
  return !IsAndroid() && !IsiOS() && (system.starts_with("Mac") || system.starts_with("macOS"));
}

}  // namespace DODuzuvozav::KQSystemInfo
