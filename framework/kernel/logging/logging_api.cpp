#include "engine/reflect/module.h"
#include "framework/kernel/kernel_module.h"
#include "framework/kernel/logging/kq_log_level.h"
#include "framework/kernel/logging/kq_logger_interface.h"
#include "framework/kernel/utils/enum_extensions.h"

namespace DODuzuvozav {

void DeclareLogging(Module& module) {
  auto levels = module.Enum<KQLogLevel>("KQLogLevel").Hidden();
  for (const auto& [level, member, printed] : KQLogLevels) {
    levels.Value(member, level, DescriptionAttribute{std::string(printed)});
  }
  levels.Value("MAX_LEVEL", KQLogLevel::MAX_LEVEL);

  using Message = std::optional<std::string_view>;
  module.Class<KQLoggerInterface>("KQLoggerInterface")
      .Constructor<>()
      .Method("Log", [](int level,
                        Message message) { KQLoggerInterface::Log(level, message.value_or("")); })
      .Method("Log",
              [](std::string_view tag, int level, Message message) {
                KQLoggerInterface::Log(tag, level, message.value_or(""));
              })
      .Method<&KQLoggerInterface::setLogLevel>("setLogLevel")
      .Method<&KQLoggerInterface::RegOnLogLuaSwitch>("RegOnLogLuaSwitch")
      .Method<&KQLoggerInterface::getLogLevelDesc>("getLogLevelDesc");
}

}  // namespace DODuzuvozav
