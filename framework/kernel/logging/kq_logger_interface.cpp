#include "framework/kernel/logging/kq_logger_interface.h"

#include <map>

#include "framework/kernel/logging/kq_logger.h"

namespace DODuzuvozav {
namespace {

constexpr std::string_view ScriptPrefix = "L";

constinit ClassLogger s_logger("", ScriptPrefix);
[[clang::no_destroy]] std::map<std::string, Ref<IKQLogger>, std::less<>> s_loggerTagMap;

}  // namespace

void KQLoggerInterface::Log(int level, std::string_view message) {
  s_logger->doLog(static_cast<KQLogLevel>(level), message);
}

void KQLoggerInterface::Log(std::string_view tag, int level, std::string_view message) {
  auto found = s_loggerTagMap.find(tag);
  if (found == s_loggerTagMap.end()) {
    found =
        s_loggerTagMap.emplace(tag, KQLogger::GetLogger(tag)->WithPrefixTag(ScriptPrefix)).first;
  }
  found->second->doLog(static_cast<KQLogLevel>(level), message);
}

void KQLoggerInterface::setLogLevel(int level) {
  s_logger->setLogLevel(static_cast<KQLogLevel>(level));
}

void KQLoggerInterface::RegOnLogLuaSwitch(std::optional<std::vector<std::string>> tags) {
  KQLogger::RegOnLogLuaSwitch(tags.value_or(std::vector<std::string>()));
}

std::vector<std::string> KQLoggerInterface::getLogLevelDesc() {
  std::vector<std::string> names;
  for (const KQLogLevelNames& each : KQLogLevels) {
    if (each.level != KQLogLevel::INVALID) names.emplace_back(each.printed);
  }
  return names;
}

}  // namespace DODuzuvozav
