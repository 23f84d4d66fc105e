// The helper library of the scripts: platform and screen facts, time stamps, encodings and a
// delayed call. Its other members are in the files beside this one and in framework/ui.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/device/device_profile.h"
#include "engine/scene/scene_object.h"
#include "engine/script/byte_array.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav::Utility {

// The content server's folder for that platform.
std::string_view GetPlatformFolder(RuntimePlatform platform);

Vector2 GetResolution();
// The design resolution, grown along one axis to the screen's proportions.
Vector2 GetCanvasSize();
Vector2 GetReferenceResolution();
Vector2 GetFullScreenTargetSize();

// Only the editor has such a file.
inline void CheckEditorDebugFile() {}
void SetDebugLogSwitch(bool sw);

using UtcTime = std::chrono::sys_time<std::chrono::microseconds>;

double ConvertUTCDateTimeToMillisecond(UtcTime utcTime);
int ConvertUTCDateTimeToSecond(UtcTime utcTime);
// Milliseconds since the epoch, with their fraction.
double GetNowTimestamp();

std::string EncodeUTF8String(const ByteArray& bytes);
LuaByteString DecodeBase64(std::string_view str64);
// 32 lower-case hexadecimal digits.
std::string GetGUID();
// "RRGGBBAA", filled from the alpha upward. A text that is not hexadecimal gives all zeros.
Color32 StringToColor32(std::string_view colorText);

// The first line that the program writes; none when it cannot be started, as on any phone. Blocks
// until it has ended. No shell is involved: blanks separate the arguments, and quotes join them.
std::optional<std::string> ExecuteProcess(const std::string& filePath, std::string_view arguments);

// Runs `action` after `delay` seconds of game time, or at once when that is not positive.
void DelayCall(std::function<void()> action, float delay);

std::string GetTransformPath(const Transform& transform, bool editorOnly);
// `name` is the class of the behaviour, or one of its bases.
void SetBehaviourEnabled(const Ref<SceneObject>& object, std::string_view name, bool enabled);

template <class Array>
bool IsNullOrEmptyArray(const std::optional<Array>& data) {
  return !data || data->empty();
}

}  // namespace DODuzuvozav::Utility
