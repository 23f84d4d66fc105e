#include "framework/kernel/logging/ikq_logger.h"

namespace DODuzuvozav {

std::string_view IKQLogger::getLevelDesc(KQLogLevel level) const {
  if (level <= KQLogLevel::INVALID || level > KQLogLevel::MAX_LEVEL) return "";
  return KQLogLevels[static_cast<int>(level)].printed;
}

void IKQLogger::LogFormatted(KQLogLevel level, fmt::string_view format,
                             fmt::format_args args) const {
  Log(level, fmt::vformat(format, args), {});
}

}  // namespace DODuzuvozav
