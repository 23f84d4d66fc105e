#include "framework/script_host/utility/utility.h"

#include <cstdint>

#include "engine/core/console.h"
#include "engine/core/text.h"
#include "engine/device/child_process.h"
#include "framework/kernel/crypto/guid.h"
#include "framework/kernel/crypto/kq_crypto_utils.h"
#include "framework/kernel/settings/doduzuvozav_setting.h"
#include "framework/kernel/startup/kq_context.h"
#include "framework/kernel/threading/routine_proxy.h"

namespace DODuzuvozav::Utility {
namespace {

Routine CallAfter(std::function<void()> action, float delay) {
  if (delay > 0) co_await WaitSeconds(delay);
  if (action) action();
}

}  // namespace

std::string_view GetPlatformFolder(RuntimePlatform platform) {
  return platform == RuntimePlatform::iOS ? "iOS" : "Android";
}

Vector2 GetResolution() { return Device::Profile().screen; }

Vector2 GetCanvasSize() {
  const Vector2 design = GetReferenceResolution();
  const Vector2 screen = GetResolution();
  const float designAspect = design.y / design.x;
  const float screenAspect = screen.y / screen.x;
  if (screenAspect < designAspect) return {design.y / screen.y * screen.x, design.y};
  if (screenAspect > designAspect) return {design.x, design.x / screen.x * screen.y};
  return design;
}

Vector2 GetReferenceResolution() {
  return KQContext::Resolve<DODuzuvozavSetting>()->DesignResolution;
}

Vector2 GetFullScreenTargetSize() {
  return KQContext::Resolve<DODuzuvozavSetting>()->FullScreenTargetResolution;
}

void SetDebugLogSwitch(bool sw) { Console::SetEnabled(sw); }

double ConvertUTCDateTimeToMillisecond(UtcTime utcTime) {
  return std::chrono::duration<double, std::milli>(utcTime.time_since_epoch()).count();
}

int ConvertUTCDateTimeToSecond(UtcTime utcTime) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(utcTime.time_since_epoch());
  if (!std::in_range<int>(seconds.count())) {
    Raise(ErrorKind::Overflow, "{} seconds do not fit 32 bits", seconds.count());
  }
  return static_cast<int>(seconds.count());
}

double GetNowTimestamp() {
  return ConvertUTCDateTimeToMillisecond(
      std::chrono::time_point_cast<UtcTime::duration>(std::chrono::system_clock::now()));
}

std::string EncodeUTF8String(const ByteArray& bytes) { return ToValidUtf8(bytes.bytes); }

LuaByteString DecodeBase64(std::string_view str64) { return KQCryptoUtils::Base64Decode(str64); }

std::string GetGUID() { return ReplaceAll(Guid::New().ToString(), "-", ""); }

Color32 StringToColor32(std::string_view colorText) {
  const std::string_view digits = Trim(colorText);
  const std::uint32_t rgba =
      digits.starts_with('+') ? 0 : ParseNumber<std::uint32_t>(digits, 16).value_or(0);
  const auto byte = [rgba](int shift) { return static_cast<std::uint8_t>(rgba >> shift); };
  return {byte(24), byte(16), byte(8), byte(0)};
}

std::optional<std::string> ExecuteProcess(const std::string& filePath, std::string_view arguments) {
  ChildProcess::Outcome outcome;
  try {
    outcome = ChildProcess::Run(filePath, ChildProcess::SplitArguments(arguments));
  } catch (const std::exception& error) {
    Console::Log(error.what());
    Console::Log(fmt::format("Execute failed -> \"{}\" {}", filePath, arguments));
    return std::nullopt;
  }
  const std::string result(Trim(ToValidUtf8(outcome.firstLine)));
  Console::Log(fmt::format("The process '{}' exited with status {}", filePath, outcome.status));
  Console::Log(fmt::format("Execute success {2} -> \"{0}\" {1}", filePath, arguments, result));
  return result;
}

void DelayCall(std::function<void()> action, float delay) {
  RoutineProxy::Start(CallAfter(std::move(action), delay));
}

std::string GetTransformPath(const Transform& transform, bool editorOnly) {
  if (!transform.Parent() || (editorOnly && !Device::IsEditor())) return transform.Name();
  return GetTransformPath(*transform.Parent(), editorOnly) + "/" + transform.Name();
}

void SetBehaviourEnabled(const Ref<SceneObject>& object, std::string_view name, bool enabled) {
  if (!object) return;
  for (const Ref<Component>& component : object->Components()) {
    if (!component->GetType().IsNamed(name)) continue;
    if (const auto behaviour = component.As<Behaviour>()) behaviour->SetEnabled(enabled);
    return;
  }
}

}  // namespace DODuzuvozav::Utility
