// How much a log line matters.
#pragma once

#include <string_view>

#include "framework/kernel/framework.h"

namespace DODuzuvozav {

enum class KQLogLevel { INVALID, DEBUG, INFO, WARN, EVENT, ERROR, MAX_LEVEL = ERROR };

struct KQLogLevelNames {
  KQLogLevel level;
  std::string_view member;
  std::string_view printed;
};

// Indexed by level. The logger reads this rather than the enumeration's description, because it
// must work before any module is loaded.
inline constexpr KQLogLevelNames KQLogLevels[] = {
    {KQLogLevel::INVALID, "INVALID", "INVALID"}, {KQLogLevel::DEBUG, "DEBUG", "Debug"},
    {KQLogLevel::INFO, "INFO", "Info"},          {KQLogLevel::WARN, "WARN", "Warning"},
    {KQLogLevel::EVENT, "EVENT", "Event"},       {KQLogLevel::ERROR, "ERROR", "Error"},
};

}  // namespace DODuzuvozav
