#include "engine/reflect/module.h"
#include "engine/script/lua_awaitable.h"
#include "framework/kernel/device/kq_system_info.h"
#include "framework/script_host/script_host_module.h"
#include "framework/script_host/utility/end_points.h"
#include "framework/script_host/utility/saved_files.h"
#include "framework/script_host/utility/utility.h"

namespace DODuzuvozav {
namespace {

// A script's date-time is a table such as `os.date("!*t")` gives; `sec` may have a fraction.
Utility::UtcTime ToUtcTime(const LuaTableRef& date) {
  using namespace std::chrono;
  const year_month_day day{year(date.Get<std::int16_t>("year")),
                           month(date.Get<std::uint8_t>("month")),
                           std::chrono::day(date.Get<std::uint8_t>("day"))};
  const auto part = [&](const char* key) {
    return date.Get<std::optional<double>>(key).value_or(0);
  };
  const duration<double> sinceMidnight(part("hour") * 3600 + part("min") * 60 + part("sec"));
  if (!day.ok() || !(sinceMidnight >= 0s && sinceMidnight <= 24h)) {
    Raise(ErrorKind::Argument, "there is no such date-time");
  }
  return sys_days(day) + round<microseconds>(sinceMidnight);
}

}  // namespace

void DeclareUtility(Module& module) {
  using namespace Utility;
  using OptionalText = std::optional<std::string_view>;
  module.Namespace("Utility")
      .Method<&ParseEndPoint>("ParseEndPoint")
      .Method<&ParseIPAddress>("ParseIPAddress")
      .Method<&ParseDNS>("ParseDNS")
      .Method<&GetPlatformFolder>("GetPlatformFolder")
      .Method<&KQSystemInfo::IsAndroid>("IsAndroid")
      .Method<&KQSystemInfo::IsiOS>("IsiOS")
      .Method<&KQSystemInfo::IsMacOS>("IsMacOS")
      .Method<&GetResolution>("GetResolution")
      .Method<&GetCanvasSize>("GetCanvasSize")
      .Method<&GetReferenceResolution>("GetReferenceResolution")
      .Method<&GetFullScreenTargetSize>("GetFullScreenTargetSize")
      .Method<&CheckEditorDebugFile>("CheckEditorDebugFile")
      .Method<&SetDebugLogSwitch>("SetDebugLogSwitch")
      .Method("ConvertUTCDateTimeToMillisecond",
              [](LuaTableRef date) { return ConvertUTCDateTimeToMillisecond(ToUtcTime(date)); })
      .Method("ConvertUTCDateTimeToSecond",
              [](LuaTableRef date) { return ConvertUTCDateTimeToSecond(ToUtcTime(date)); })
      .Method<&GetNowTimestamp>("GetNowTimestamp")
      .Method("SaveTexture2D",
              [](std::string_view path, const Texture& texture, OptionalText extension) {
                SaveTexture2D(path, texture, extension.value_or(""));
              })
      .Method<&DeleteSavedFile>("DeleteSavedFile")
      .Method<&DeleteUnusedFiles>("DeleteUnusedFiles")
      .Method<&DeleteExpiredFile>("DeleteExpiredFile")
      .Method<&ReadFileLuaByte>("ReadFileLuaByte")
      .Method<&EncodeUTF8String>("EncodeUTF8String")
      .Method<&DecodeBase64>("DecodeBase64")
      .Method<&GetGUID>("GetGUID")
      .Method("StringToColor32",
              [](OptionalText text) { return StringToColor32(text.value_or("")); })
      .Method("ExecuteProcess",
              [](const std::string& filePath, OptionalText arguments) {
                return ExecuteProcess(filePath, arguments.value_or(""));
              })
      .Method("GetTransformPath",
              [](const Transform& transform, std::optional<bool> editorOnly) {
                return GetTransformPath(transform, editorOnly.value_or(false));
              })
      .Method<&SetBehaviourEnabled>("SetBehaviourEnabled");
}

}  // namespace DODuzuvozav
