/*
 * Holds the parts of the logger contract that need no templates: level names, and turning a
 * message into text for Log. Write has tested the level before either message helper runs.
 */
#include "framework/kernel/logging/ikq_logger.h"

namespace DODuzuvozav {

std::string_view IKQLogger::getLevelDesc(KQLogLevel level) const {
  // Keeps the index inside the table. INVALID has an entry but still gives an empty text.
  if (level <= KQLogLevel::INVALID || level > KQLogLevel::MAX_LEVEL) return "";
  return KQLogLevels[static_cast<int>(level)].printed;
}

void IKQLogger::LogMade(KQLogLevel level, const LogText& message) const {
  if (message._error) return Log(level, message._error->what(), *message._error);
  if (message._make) return Log(level, message._make(message._source), {});
  Log(level, message._text, {});
}

void IKQLogger::LogFormatted(KQLogLevel level, fmt::string_view format,
                             fmt::format_args args) const {
  Log(level, fmt::vformat(format, args), {});
}

}  // namespace DODuzuvozav
