// Plays the app's native facade and Android's system clock on the desktop. It answers from the
// device profile's `systemVersion`, and from `native` under its `services`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/device/java/java_bridge.h"

namespace Engine::JavaStandIn {

// Raises an error for a method that it does not know.
JavaValue Answer(std::string_view className, std::string_view method,
                 const std::vector<JavaValue>& arguments);

// The latest calls since they were last taken, oldest first: `vibrate([0L, 50L], [0, 255], -1)`.
std::vector<std::string> TakeCalls();

}  // namespace Engine::JavaStandIn
