// The native services on Android: each is one call of a static Java method.
#pragma once

#include "engine/device/java/java_bridge.h"
#include "framework/kernel/device/inative_utility.h"

namespace DODuzuvozav {

// Passes each call on to a static Java method and keeps no state of its own. The methods are named
// by strings, so a Java method that is renamed or stripped from the app is missed only when the
// call is made, not when this compiles.
class AndroidNativeUtility final : public INativeUtility {
 public:
  bool IsAppInstalled(const std::string& appName) const override {
    return NativeFacadeClass.CallStatic<bool>("isAppInstalled", {appName});
  }

  bool IsNotificationsEnabled() const override {
    return NativeFacadeClass.CallStatic<bool>("isNotificationsEnabled");
  }

  void OpenAppSettings() const override { NativeFacadeClass.CallStatic("openAppSettings"); }

  // The facade knows the app's own page.
  void ToStore(const std::string&) const override { NativeFacadeClass.CallStatic("gotoPlayStore"); }

  void CopyTextToClipboard(const std::string& text) const override {
    NativeFacadeClass.CallStatic("copyTextToClipboard", {text});
  }

  std::string GetTextFromClipboard() const override {
    return NativeFacadeClass.CallStatic<std::string>("getTextFromClipboard");
  }

  // Milliseconds since the device started, deep sleep included. Java returns a long, hence the
  // 64-bit type.
  double GetSystemUptime() const override {
    return static_cast<double>(SystemClockClass.CallStatic<std::int64_t>("elapsedRealtime"));
  }

  void Vibrate(const std::vector<std::int64_t>& timings,
               const std::vector<std::int64_t>& amplitudes, std::int64_t repeat,
               int) const override {
    // The timings go over as 64-bit numbers, but the amplitudes and the repeat index as 32-bit
    // ones, the types that Android's own waveform vibration takes. The last argument is not used
    // here.
    const std::vector<std::int32_t> narrowed(amplitudes.begin(), amplitudes.end());
    NativeFacadeClass.CallStatic("vibrate", {timings, narrowed, static_cast<std::int32_t>(repeat)});
  }

  void TerminateApp() const override { NativeFacadeClass.CallStatic("terminateApp"); }

  std::string GetSystemVersion() const override {
    // Java gives the version as a number, so 34 becomes "34".
    return std::to_string(NativeFacadeClass.CallStatic<std::int32_t>("getAndroidVersion"));
  }

  std::string GetDeepLinkURL() const override {
    return NativeFacadeClass.CallStatic<std::string>("getDeepLinkURL");
  }

 private:
  static constexpr JavaClass NativeFacadeClass{"com.veltrano.framework.KQNativeFacade"};
  static constexpr JavaClass SystemClockClass{"android.os.SystemClock"};
};

}  // namespace DODuzuvozav
