#include <atomic>
#include <mutex>

#include "engine/device/java/java_bridge.h"
#include "engine/services/attribution.h"
#include "engine/services/secrets.h"
#include "engine/services/stand_ins/stand_in.h"

namespace Engine {
namespace {

using namespace StandIn;

AttributionAnswers Answers() { return ServiceAnswers::Read().attribution; }

// Each of these gives a piece of a call's record that begins with a comma, or nothing.
template <class T>
std::string Piece(std::string_view name, const std::optional<T>& value) {
  return value ? fmt::format(", {}={}", name, *value) : "";
}

std::string Piece(const std::optional<TrackedRevenue>& revenue) {
  if (!revenue) return "";
  return fmt::format(", revenue={}{}", revenue->amount, Piece("currency", revenue->currency));
}

std::string Piece(const TrackedParameters& parameters) {
  std::string text;
  for (const auto& [key, value] : parameters.callback) text += ", callback:" + key + "=" + value;
  for (const auto& [key, value] : parameters.partner) text += ", partner:" + key + "=" + value;
  return text;
}

std::string_view NameOf(AttributionService::ParameterKind kind) {
  return kind == AttributionService::ParameterKind::Callback ? "callback" : "partner";
}

class AttributionStandIn final : public AttributionService {
  void Start(AttributionConfig config) override {
    const bool isProduction = config.environment == AttributionConfig::Environment::Production;
    Record(
        "attribution.Start({}, appToken={}, buffering={}, logLevel={}, launchesDeepLink={}, "
        "SKAdNetwork={}{}{})",
        isProduction ? "production" : "sandbox", Masked(config.appToken), config.buffersEvents,
        static_cast<int>(config.logLevel), config.launchesDeferredDeepLink,
        config.handlesSKAdNetwork,
        Piece("appSecret", config.appSecret ? std::optional(SecretMask) : std::nullopt),
        Piece("startDelay", config.startDelay));
    _config = std::move(config);
    const AttributionAnswers answers = Answers();
    AnswerOnWorker(answers.delay, [this, answers, config = _config] {
      {
        const std::scoped_lock lock(_mutex);
        _deviceId = answers.deviceId;
        _attribution = answers.attribution;
      }
      Respond(answers.session, config.onSessionSuccess, config.onSessionFailure);
      if (answers.attribution) config.onAttributionChanged(*answers.attribution);
      config.onDeferredDeepLink(answers.deepLink);
    });
  }

  void SendFirstPackages() override { Record("attribution.SendFirstPackages()"); }
  std::string Version() const override { return "stand-in"; }
  bool IsEnabled() const override { return _isEnabled; }

  void SetEnabled(bool enabled) override {
    Record("attribution.SetEnabled({})", enabled);
    _isEnabled = enabled;
  }

  void SetOfflineMode(bool enabled) override { Record("attribution.SetOfflineMode({})", enabled); }

  std::string DeviceId() const override {
    if (!JavaBridge::IsCurrentThreadAttached()) {
      Raise(JavaError, "the device id was asked for on a thread that is not attached");
    }
    const std::scoped_lock lock(_mutex);
    return _deviceId;
  }

  std::string Idfa() const override { return Answers().idfa; }
  std::string AmazonAdId() const override { return Answers().amazonAdId; }

  void RequestGoogleAdId(std::function<void(const std::string&)> onId) override {
    Record("attribution.RequestGoogleAdId()");
    const AttributionAnswers answers = Answers();
    AnswerOnWorker(answers.delay, std::bind_front(std::move(onId), answers.googleAdId));
  }

  std::optional<Attribution> CurrentAttribution() const override {
    const std::scoped_lock lock(_mutex);
    return _attribution;
  }

  void AppWillOpenUrl(const std::string& url) override {
    Record("attribution.AppWillOpenUrl({})", url);
  }

  void SetPushToken(const std::string& token) override {
    Record("attribution.SetPushToken({})", Masked(token));
  }

  int TrackingAuthorizationStatus() const override { return _trackingStatus; }

  void RequestTrackingAuthorization(std::function<void(int)> onStatus,
                                    const std::string& receiverName) override {
    Record("attribution.RequestTrackingAuthorization({})", receiverName);
    const AttributionAnswers answers = Answers();
    AnswerOnWorker(answers.delay, [this, onStatus, status = answers.trackingStatus] {
      _trackingStatus = status;
      onStatus(status);
    });
  }

  void ForgetDevice() override { Record("attribution.ForgetDevice()"); }
  void DisableThirdPartySharing() override { Record("attribution.DisableThirdPartySharing()"); }

  void Track(const TrackedEvent& event) override {
    Record("attribution.TrackEvent({}{}{}{}{})", event.token, Piece(event.revenue),
           Piece("transactionId", event.transactionId), Piece("callbackId", event.callbackId),
           Piece(event.parameters));
    const AttributionAnswers answers = Answers();
    AnswerOnWorker(answers.delay, [this, outcome = answers.events, config = _config] {
      Respond(outcome, config.onEventSuccess, config.onEventFailure);
    });
  }

  void Track(const TrackedAdRevenue& ad) override {
    Record("attribution.TrackAdRevenue({}{}{}{}{}{}{})", ad.source, Piece(ad.revenue),
           Piece("impressions", ad.impressions), Piece("network", ad.network),
           Piece("unit", ad.unit), Piece("placement", ad.placement), Piece(ad.parameters));
  }

  void Track(const TrackedAppStoreSubscription& bought) override {
    Record("attribution.TrackAppStoreSubscription({}, {}, {}, {}{}{}{})", bought.price,
           bought.currency, bought.transactionId, Masked(bought.receipt),
           Piece("date", bought.transactionDate), Piece("region", bought.salesRegion),
           Piece(bought.parameters));
  }

  void Track(const TrackedPlayStoreSubscription& bought) override {
    Record("attribution.TrackPlayStoreSubscription({}, {}, {}, {}, {}, {}{}{})", bought.price,
           bought.currency, bought.sku, bought.orderId, Masked(bought.signature),
           Masked(bought.purchaseToken), Piece("time", bought.purchaseTime),
           Piece(bought.parameters));
  }

  void Track(const TrackedSharing& sharing) override {
    std::string options;
    for (const auto& [partner, name, value] : sharing.options) {
      options += fmt::format(", {}:{}={}", partner, name, value);
    }
    Record("attribution.TrackSharing({}{})", sharing.isEnabled, options);
  }

  void TrackMeasurementConsent(bool consent) override {
    Record("attribution.TrackMeasurementConsent({})", consent);
  }

  void UpdateConversionValue(int value) override {
    Record("attribution.UpdateConversionValue({})", value);
  }

  void AddSessionParameter(ParameterKind kind, const std::string& key,
                           const std::string& value) override {
    Record("attribution.AddSessionParameter({}:{}={})", NameOf(kind), key, value);
  }

  void RemoveSessionParameter(ParameterKind kind, const std::string& key) override {
    Record("attribution.RemoveSessionParameter({}:{})", NameOf(kind), key);
  }

  void ResetSessionParameters(ParameterKind kind) override {
    Record("attribution.ResetSessionParameters({})", NameOf(kind));
  }

  void Respond(Outcome outcome, const AttributionConfig::OnResponse& onSuccess,
               const AttributionConfig::OnResponse& onFailure) const {
    // There are no listeners before the start.
    if (!onSuccess) return;
    std::unique_lock lock(_mutex);
    const std::string id = _deviceId;
    lock.unlock();
    if (outcome == Outcome::Success) onSuccess({id, R"({"status":"ok"})"});
    if (outcome == Outcome::Failure) onFailure({id, R"({"status":"failed"})"});
  }

  AttributionConfig _config;
  bool _isEnabled = true;
  std::atomic<int> _trackingStatus = 0;
  // Guards what the service has told of this device.
  mutable std::mutex _mutex;
  std::string _deviceId;
  std::optional<Attribution> _attribution;
};

}  // namespace

AttributionService& AttributionService::Instance() {
  [[clang::no_destroy]] static AttributionStandIn s_instance;
  return s_instance;
}

}  // namespace Engine
