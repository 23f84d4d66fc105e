/*
 * Sends each request to the platform's implementation if `Native()` finds one, and otherwise gives
 * a fallback: false, an empty or fixed text, the clock, or no action. The choice is made again at
 * each call and keeps no state. Only the clipboard fallback remembers something between calls.
 */
#include "framework/kernel/device/native_utility.h"

#include "engine/device/handheld.h"
#include "framework/kernel/device/android_native_utility.h"
#include "framework/kernel/device/kq_system_info.h"
#include "framework/kernel/utils/kq_time_utils.h"

namespace DODuzuvozav {

namespace NativeUtility {
namespace {

constexpr AndroidNativeUtility Android;

// Without an implementation, reading the clipboard returns this copy, so text copied by another
// program does not show up.
[[clang::no_destroy]] std::string s_clipboardText;

}  // namespace

// The pointer is to a constant of static lifetime, so callers never free it.
const INativeUtility* Native() { return KQSystemInfo::IsAndroid() ? &Android : nullptr; }

void CopyTextToClipboard(const std::string& text) {
  if (Native()) return Native()->CopyTextToClipboard(text);
  s_clipboardText = text;
  Handheld::SetCopyBuffer(text);
}

std::string GetTextFromClipboard() {
  return Native() ? Native()->GetTextFromClipboard() : s_clipboardText;
}

bool IsAppInstalled(const std::string& appName) {
  return Native() && Native()->IsAppInstalled(appName);
}

bool IsNotificationsEnabled() { return Native() && Native()->IsNotificationsEnabled(); }

void OpenAppSettings() {
  if (Native()) Native()->OpenAppSettings();
}

void ToStore(const std::string& appID) {
  if (Native()) Native()->ToStore(appID);
}

double GetSystemUptime() {
  return Native() ? Native()->GetSystemUptime() : static_cast<double>(KQTimeUtils::CurrentUnixMs());
}

void Vibrate(const std::vector<std::int64_t>& timings, const std::vector<std::int64_t>& amplitudes,
             std::int64_t repeat, int mode) {
  if (Native()) Native()->Vibrate(timings, amplitudes, repeat, mode);
}

void TerminateApp() {
  if (Native()) Native()->TerminateApp();
}

std::string GetSystemVersion() {
  const std::string version = Native() ? Native()->GetSystemVersion() : "";
  // An empty answer from the implementation also becomes "1".
  return version.empty() ? "1" : version;
}

std::string GetIdfv() { return ""; }

std::string GetDeepLinkURL() { return Native() ? Native()->GetDeepLinkURL() : ""; }

}  // namespace NativeUtility

void KQNativeUtils::Vibrate() { Handheld::Vibrate(); }

}  // namespace DODuzuvozav
