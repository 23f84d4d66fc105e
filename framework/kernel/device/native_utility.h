// The operating system's services, with a fixed fallback for each on a platform that has no
// implementation. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/kernel/device/inative_utility.h"

namespace DODuzuvozav {

namespace NativeUtility {

// The platform's implementation, or null.
const INativeUtility* Native();

void CopyTextToClipboard(const std::string& text);
std::string GetTextFromClipboard();
bool IsAppInstalled(const std::string& appName);
bool IsNotificationsEnabled();
void OpenAppSettings();
void ToStore(const std::string& appID);
// Milliseconds since the boot; without an implementation, since the Unix epoch.
double GetSystemUptime();
void Vibrate(const std::vector<std::int64_t>& timings, const std::vector<std::int64_t>& amplitudes,
             std::int64_t repeat, int mode);
void TerminateApp();
// The API level on Android; "1" when unknown.
std::string GetSystemVersion();
std::string GetIdfv();
std::string GetDeepLinkURL();

}  // namespace NativeUtility

namespace KQNativeUtils {

// One plain vibration, on any platform.
void Vibrate();

}  // namespace KQNativeUtils

}  // namespace DODuzuvozav
