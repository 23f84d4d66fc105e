/*
 * Starts crash reporting for the current platform. Waking picks the app id and upload address, and
 * starting configures the SDK with them. An empty id, as on platforms other than iOS and Android,
 * turns both the start and the user id off.
 */
#include "platform/services/crash_sight_component.h"

#include "engine/device/device_profile.h"
#include "engine/device/preferences.h"
#include "engine/services/crash_reports.h"
#include "framework/kernel/device/device_info.h"
#include "framework/kernel/game_settings/game_settings.h"
#include "framework/kernel/settings/kq_settings.h"
#include "framework/kernel/startup/kq_context.h"

namespace Game {
namespace {

[[clang::no_destroy]] constinit Ref<CrashSightComponent> s_instance;

}  // namespace

const Ref<CrashSightComponent>& CrashSightComponent::Instance() { return s_instance; }

void CrashSightComponent::SetUserID(const std::optional<std::string>& uid) {
  if (_appId.empty() || !uid || uid->empty()) return;
  CrashReportService::Instance().SetUserId(*uid);
  // Stored so that the next start can name this user from the beginning.
  Preferences::StoreScriptString(CrashSightUserIDKey, *uid);
}

void CrashSightComponent::OnWake() {
  s_instance = this;
  const auto setting = KQContext::Resolve<KQSettings>()->GetOrDefault<CrashSightSetting>();
  if (Device::Platform() == RuntimePlatform::iOS) {
    _appId = setting->CrashSightAppIDForiOS;
    _uploadURL = setting->CrashSightUploadURLForiOS;
  } else if (Device::Platform() == RuntimePlatform::Android) {
    _appId = setting->CrashSightAppIDForAndroid;
    _uploadURL = setting->CrashSightUploadURLForAndroid;
  }
}

void CrashSightComponent::OnStart() {
  if (_appId.empty()) return;
  CrashReportService& sdk = CrashReportService::Instance();
  if (!GameSettings::IsRelease()) sdk.EnableDebugMode();
  // Until a user id has been stored, the device's identifier stands in for it.
  const std::string user =
      Preferences::GetString(CrashSightUserIDKey, DeviceInfo::GetDeviceUniqueIdentifier());
  // The defaults, threshold and server are set before `Initialize`, so they already apply when
  // reporting begins.
  sdk.SetDefaults(GameSettings::CurrentLanguage(), GameSettings::GetVersion(), user, 0);
  sdk.SetReportThreshold(Console::Severity::Error);
  sdk.SetServerUrl(_uploadURL);
  sdk.Initialize(_appId);
}

}  // namespace Game
