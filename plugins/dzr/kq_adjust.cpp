#include "plugins/dzr/kq_adjust.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/services/secrets.h"
#include "framework/kernel/game_settings/game_settings.h"
#include "framework/kernel/preferences/kq_player_prefs.h"
#include "framework/kernel/threading/kq_async_utils.h"
#include "framework/kernel/utils/kq_time_utils.h"
#include "framework/script_host/lua_function_helper.h"
#include "framework/script_host/lua_manager.h"
#include "plugins/dzr/attached_sdk.h"
#include "plugins/dzr/dzr_prefs_key.h"
#include "plugins/dzr/extra_entries.h"

namespace DODuzuvozav::Plugin::DZR {
namespace {

using OptionalText = KQAdjust::OptionalText;

constexpr const char* ReceiverName = "Adjust";
constexpr double PollSeconds = 0.1;

// The SDK starts, and may answer, before there is a `ThreadLoom`, on which
// `KQAsyncUtils::RunInMainThread` queues. Using the engine's queue throughout keeps the early
// answers, and keeps them ahead of the later ones.
void RunOrPostToMainThread(std::function<void()> action) {
  KQAsyncUtils::IsInMainThread() ? action() : MainThread::Post(std::move(action));
}

AttributionConfig::LogLevel ParseLogLevel(std::string_view name) {
  // In the order of the enumeration.
  constexpr std::array<std::string_view, 7> Names = {"Verbose", "Debug",  "Info",    "Warn",
                                                     "Error",   "Assert", "Suppress"};
  const auto found = std::ranges::find(Names, name);
  if (found == Names.end()) {
    Raise(ErrorKind::Argument, "AdjustConfig.LogLevel is '{}', and not one of {}", name,
          fmt::join(Names, ", "));
  }
  return static_cast<AttributionConfig::LogLevel>(found - Names.begin());
}

AttributionConfig ConfigFrom(const KQAdjustConfig& settings) {
  using enum AttributionConfig::Environment;
  AttributionConfig config{
      .appToken = settings.AppToken,
      .environment = GameSettings::IsRelease() ? Production : Sandbox,
      .buffersEvents = settings.IsEventBuffering,
      .logLevel = ParseLogLevel(settings.LogLevel),
      .launchesDeferredDeepLink = true,
      .handlesSKAdNetwork = !settings.DeactivateSKAdNetworkHandling,
      .receiverName = ReceiverName,
  };
  if (settings.AppSecret.size() == 5) {
    std::ranges::copy(settings.AppSecret, config.appSecret.emplace().begin());
  }
  if (settings.DelayStart > 0) config.startDelay = settings.DelayStart;
  return config;
}

std::string Describe(const Attribution& a) {
  return fmt::format(
      "{{trackerName:{}, trackerToken:{}, network:{}, campaign:{}, creative:{}, clickLabel:{}, "
      "adid:{} }}",
      a.trackerName, a.trackerToken, a.network, a.campaign, a.creative, a.clickLabel, a.deviceId);
}

std::string_view NameOfTrackingStatus(int code) {
  constexpr std::string_view Names[] = {"NotDetermined", "Restricted", "Denied", "Authorized"};
  return code >= 0 && code < std::ssize(Names) ? Names[code] : "Unknown";
}

// Any thread may call this. Gives the id back, or none for an empty one.
OptionalText UpdateAdjustId(const std::string& id) {
  if (id.empty()) return std::nullopt;
  RunOrPostToMainThread([id] {
    if (!KQPlayerPrefs::HasKey(DZRPrefsKey::ADJUST_ID)) {
      KQPlayerPrefs::SetString(DZRPrefsKey::ADJUST_ID, id);
    }
  });
  return id;
}

OptionalText Stored(std::string_view key) {
  return KQPlayerPrefs::HasKey(key) ? OptionalText(KQPlayerPrefs::GetString(key)) : std::nullopt;
}

}  // namespace

void KQAdjust::Initialize() {
  if (!setting->AdjustConfig) Raise(ErrorKind::KeyNotFound, "KQDZRSetting has no AdjustConfig");
  AttributionConfig config = ConfigFrom(*setting->AdjustConfig);
  AddListeners(config);
  CallSdk([&](Sdk& sdk) {
    logger->Debug("Start Adjust..");
    sdk.Start(std::move(config));
    sdk.RequestGoogleAdId(
        [logger = logger](const std::string& id) { logger->Info(LogValues("GoogleADID:", id)); });
    logger->Info(LogValues("AdjustID:", sdk.DeviceId()));
  });
}

// The SDK may call these on any thread, so they touch no field there.
void KQAdjust::AddListeners(AttributionConfig& config) {
  const auto onResponse = [this](std::string_view label) {
    return [logger = logger, label](const AttributionResponse& response) {
      logger->Debug(LogValues(label, response.json));
      UpdateAdjustId(response.deviceId);
    };
  };
  config.onDeferredDeepLink = [self = Ref(this), logger = logger](const OptionalText& url) {
    logger->Debug(LogValues("DeferredDeeplinkCallback:", url.value_or("")));
    RunOrPostToMainThread([self, url] {
      if (self) self->OnDeeplink(url);
    });
  };
  config.onSessionSuccess = onResponse("OnSessionSuccess:");
  config.onSessionFailure = onResponse("OnSessionFailed:");
  config.onEventSuccess = onResponse("OnEventSuccess:");
  config.onEventFailure = onResponse("OnEventFailed:");
  config.onAttributionChanged = [logger = logger](const Attribution& attribution) {
    logger->Debug(LogValues("OnAttributionChanged:", Describe(attribution)));
    UpdateAdjustId(attribution.deviceId);
  };
}

LuaTableRef KQAdjust::GetAttribution() const {
  const LuaTableRef table = LuaManager::Instance()->NewTable();
  const auto found = CallSdk(&Sdk::CurrentAttribution);
  if (!found) return table;
  const std::pair<std::string_view, std::string> entries[] = {
      {"adid", found->deviceId},
      {"network", found->network},
      {"adgroup", found->adGroup},
      {"campaign", found->campaign},
      {"creative", found->creative},
      {"clickLabel", found->clickLabel},
      {"trackerName", found->trackerName},
      {"trackerToken", found->trackerToken},
      {"costType", found->costType},
      {"costAmount", DecimalText(found->costAmount.value_or(0))},
      {"costCurrency", found->costCurrency},
  };
  for (const auto& [key, value] : entries) table.Set(key, value);
  return table;
}

OptionalText KQAdjust::GetAdjustId() const {
  if (auto id = Stored(DZRPrefsKey::ADJUST_ID)) return id;
  return UpdateAdjustId(CallSdk(&Sdk::DeviceId));
}

void KQAdjust::GetOrWaitAdjustId(LuaFunctionRef callback, int timeoutMs) {
  const std::string id = GetAdjustId().value_or("");
  if (!id.empty()) return LuaFunctionHelper::Call(callback, id);
  WaitForAdjustId(std::move(callback), timeoutMs).Forget();
}

Task<> KQAdjust::WaitForAdjustId(LuaFunctionRef callback, int timeoutMs) {
  const Ref self(this);
  const std::int64_t start = KQTimeUtils::CurrentUnixMs();
  co_await ToThreadPool();
  // The preferences belong to the main thread, so the first poll asks the SDK alone.
  std::string id = UpdateAdjustId(CallSdk(&Sdk::DeviceId)).value_or("");
  while (id.empty()) {
    co_await WaitSeconds(PollSeconds);
    if (KQTimeUtils::CurrentUnixMs() - start >= timeoutMs) break;
    id = GetAdjustId().value_or("");
  }
  co_await ToMainThread();
  LuaFunctionHelper::Call(callback, id);
}

OptionalText KQAdjust::GetIDFA() const {
  if (auto id = Stored(DZRPrefsKey::IDFA)) return id;
  const std::string id = CallSdk(&Sdk::Idfa);
  if (id.empty()) return std::nullopt;
  return KQPlayerPrefs::SetString(DZRPrefsKey::IDFA, id);
}

void KQAdjust::GetGoogleAdId(LuaFunctionRef callback) const {
  if (const auto id = Stored(DZRPrefsKey::GOOGLE_ADID))
    return LuaFunctionHelper::Call(callback, id);
  Sdk::Instance().RequestGoogleAdId([callback](const std::string& id) {
    RunOrPostToMainThread([callback, id] {
      if (!id.empty()) KQPlayerPrefs::SetString(DZRPrefsKey::GOOGLE_ADID, id);
      LuaFunctionHelper::Call(callback, id);
    });
  });
}

std::string KQAdjust::GetAmazonAdId() const { return CallSdk(&Sdk::AmazonAdId); }

std::string KQAdjust::GetSdkVersion() const { return CallSdk(&Sdk::Version); }

void KQAdjust::GetDeeplinkURL(LuaFunctionRef callback) {
  if (deeplinkURL) return LuaFunctionHelper::Call(callback, *deeplinkURL);
  depplinkCallback = std::move(callback);
}

void KQAdjust::OnDeeplink(const OptionalText& url) {
  deeplinkURL = url.value_or("");
  LuaFunctionHelper::Call(std::exchange(depplinkCallback, {}), url);
}

void KQAdjust::AppWillOpenUrl(const std::string& url) const { CallSdk(&Sdk::AppWillOpenUrl, url); }

void KQAdjust::SetPushToken(const std::string& pushToken) const {
  logger->Debug(LogValues("SetPushToken:", Masked(pushToken)));
  CallSdk(&Sdk::SetPushToken, pushToken);
}

int KQAdjust::GetAppTrackingAuthorizationStatus() const {
  return CallSdk(&Sdk::TrackingAuthorizationStatus);
}

void KQAdjust::RequestTrackingAuthorization(LuaFunctionRef callback) const {
  logger->Debug("RequestTrackingAuthorization ..");
  const auto onStatus = [callback](int code) {
    RunOrPostToMainThread(
        [=] { LuaFunctionHelper::Call(callback, code, NameOfTrackingStatus(code)); });
  };
  Sdk::Instance().RequestTrackingAuthorization(onStatus, ReceiverName);
}

void KQAdjust::GdprForgetMe() const { CallSdk(&Sdk::ForgetDevice); }

void KQAdjust::DisableThirdPartySharing() const { CallSdk(&Sdk::DisableThirdPartySharing); }

void KQAdjust::SetOfflineMode(bool enabled) const {
  logger->Debug(LogValues("SetOfflineMode:", enabled));
  CallSdk(&Sdk::SetOfflineMode, enabled);
}

bool KQAdjust::isEnabled() const { return CallSdk(&Sdk::IsEnabled); }

void KQAdjust::SetEnabled(bool enabled) const {
  logger->Debug(LogValues("SetEnabled:", enabled));
  CallSdk(&Sdk::SetEnabled, enabled);
}

}  // namespace DODuzuvozav::Plugin::DZR
