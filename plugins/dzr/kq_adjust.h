// The adapter to the attribution service: its start, the device's identifiers, deep links, the
// privacy switches and tracking. Main thread only; each script callback is guarded.
#pragma once

#include "engine/async/task.h"
#include "engine/script/lua_ref.h"
#include "engine/services/attribution_records.h"
#include "framework/kernel/logging/ikq_logger.h"
#include "plugins/dzr/kq_dzr_setting.h"

namespace DODuzuvozav::Plugin::DZR {

class KQAdjust final : public Object {
 public:
  using OptionalText = std::optional<std::string>;

  // Raises an error without an `AdjustConfig`, or for an unknown log level in it.
  void Initialize();

  // Empty while the SDK has none.
  LuaTableRef GetAttribution() const;
  // The first id that is seen is stored, and never replaced.
  OptionalText GetAdjustId() const;
  // Polls every 100 ms of game time, and answers an empty text once `timeoutMs` of wall-clock time
  // have passed.
  void GetOrWaitAdjustId(LuaFunctionRef callback, int timeoutMs);
  OptionalText GetIDFA() const;
  void GetGoogleAdId(LuaFunctionRef callback) const;
  std::string GetAmazonAdId() const;
  std::string GetSdkVersion() const;

  // Only the latest function waits for the link.
  void GetDeeplinkURL(LuaFunctionRef callback);
  void AppWillOpenUrl(const std::string& url) const;
  void SetPushToken(const std::string& pushToken) const;

  int GetAppTrackingAuthorizationStatus() const;
  // callback(code, name)
  void RequestTrackingAuthorization(LuaFunctionRef callback) const;
  void GdprForgetMe() const;
  void DisableThirdPartySharing() const;
  void SetOfflineMode(bool enabled) const;
  bool isEnabled() const;
  void SetEnabled(bool enabled) const;

  OptionalText ToEventToken(const std::string& name) const;

  // These go with every event, ad revenue and subscription. Setting none removes the key.
  OptionalText GetDefaultEventPartnerParameter(const std::string& key) const;
  void SetDefaultEventPartnerParameter(const std::string& key, const OptionalText& value);
  bool RemoveDefaultEventPartnerParameter(const std::string& key);
  void ClearAllDefaultEventPartnerParameter() { defaultEventPartnerParamDic.clear(); }
  OptionalText GetDefaultEventCallbackParameter(const std::string& key) const;
  void SetDefaultEventCallbackParameter(const std::string& key, const OptionalText& value);
  bool RemoveDefaultEventCallbackParameter(const std::string& key);
  void ClearAllDefaultEventCallbackParameter() { defaultEventCallbackParamDic.clear(); }

  // `table` holds extra entries, and may be empty. A malformed one is an error, and nothing is
  // sent.
  void TrackEvent(std::string eventToken, const LuaTableRef& table) const;
  void TrackAdRevenue(std::string source, const LuaTableRef& table) const;
  void TrackAppStoreSubscription(std::string price, std::string currency, std::string transactionId,
                                 std::string receipt, const LuaTableRef& table) const;
  void TrackPlayStoreSubscription(std::string price, std::string currency, std::string sku,
                                  std::string orderId, std::string signature,
                                  std::string purchaseToken, const LuaTableRef& table) const;
  void TrackThirdPartySharing(bool isEnabled, const LuaTableRef& table) const;
  void TrackMeasurementConsent(bool measurementConsent) const;
  void UpdateConversionValue(int conversionValue) const;

  // These live in the SDK.
  void AddSessionCallbackParameter(const std::string& key, const std::string& value) const;
  void RemoveSessionCallbackParameter(const std::string& key) const;
  void ResetSessionCallbackParameters() const;
  void AddSessionPartnerParameter(const std::string& key, const std::string& value) const;
  void RemoveSessionPartnerParameter(const std::string& key) const;
  void ResetSessionPartnerParameters() const;
  void SendFirstPackages() const;

 private:
  friend void DeclareDZR(Module& module);

  void AddListeners(AttributionConfig& config);
  void OnDeeplink(const OptionalText& url);
  Task<> WaitForAdjustId(LuaFunctionRef callback, int timeoutMs);
  TrackedParameters DefaultParameters() const;

  Ref<IKQLogger> logger;
  Ref<KQDZRSetting> setting;
  TextMap defaultEventPartnerParamDic;
  TextMap defaultEventCallbackParamDic;
  LuaFunctionRef depplinkCallback;
  // None until the SDK has reported; empty when it reported that there is no link.
  OptionalText deeplinkURL;
};

}  // namespace DODuzuvozav::Plugin::DZR
