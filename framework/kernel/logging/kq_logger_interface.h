// Logging for the scripts, whose lines carry the prefix tag "L". Main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav {

// Levels are plain numbers with the values of `KQLogLevel`.
class KQLoggerInterface final : public Object {
 public:
  static void Log(int level, std::string_view message);
  static void Log(std::string_view tag, int level, std::string_view message);

  static void setLogLevel(int level);
  static void RegOnLogLuaSwitch(std::optional<std::vector<std::string>> tags);
  // The printed names of the levels 1 to 5.
  static std::vector<std::string> getLogLevelDesc();
};

}  // namespace DODuzuvozav
