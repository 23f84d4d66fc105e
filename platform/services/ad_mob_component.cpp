/*
 * Runs rewarded ads through the ads service and turns the SDK's answers into events for the script
 * service given to `Initialize`. Callbacks pass through `HandOver`, so the handlers change the
 * component's state on the main thread. A load clears the old ads, its answer stores the new one,
 * and showing needs a stored ad that is ready. Clicks and inspector errors are only logged.
 */
#include "platform/services/ad_mob_component.h"

#include "platform/services/hand_over.h"

namespace Game {
namespace {

constexpr const char* TargetingKeyword = "game";

// Not the 0.000001 of micro-units: the scripts count on this factor.
constexpr double PaidValueFactor = 0.0001;

[[clang::no_destroy]] constinit Ref<AdMobComponent> s_instance;

}  // namespace

const Ref<AdMobComponent>& AdMobComponent::Instance() { return s_instance; }

void AdMobComponent::Initialize(LuaTableRef luaService, std::string adUnitId) {
  // Replaced at every call, so after an in-place restart the events reach the new script service.
  _luaService = std::move(luaService);
  _adUnitId = std::move(adUnitId);
  if (_isInitialized) {
    // The SDK is already running, so only the stored count is reported. Handing it over delays the
    // event until this call has returned, as with a first start.
    HandOver(this, &AdMobComponent::Report)(AdMobEvents::SkdInitEnd,
                                            static_cast<double>(_readyCount), Unused);
  } else {
    AdsService::Instance().Initialize(HandOver(this, &AdMobComponent::OnInitialized));
  }
}

void AdMobComponent::LoadRewardedAd() {
  // With the held ad gone, no ad counts as ready until the answer arrives.
  DestroyAd();
  AdsService::Instance().LoadRewarded(_adUnitId, TargetingKeyword,
                                      HandOver(this, &AdMobComponent::OnLoaded));
}

void AdMobComponent::ShowRewardedAd() {
  if (IsRewardedAdReady()) _rewardedAd->Show(HandOver(this, &AdMobComponent::OnRewarded));
}

void AdMobComponent::ShowAdInspector() {
  AdsService::Instance().OpenInspector(HandOver(this, &AdMobComponent::OnInspectorClosed));
}

void AdMobComponent::OnWake() { s_instance = this; }

void AdMobComponent::OnDestroy() {
  DestroyAd();
  _luaService = {};
}

void AdMobComponent::OnInitialized(const std::vector<AdNetworkStatus>& networks) {
  _readyCount = 0;
  for (const auto& [name, isReady] : networks) {
    Logger->Info("Network {0}'s status: {1}", name, isReady ? "Ready" : "NotReady");
    if (isReady) ++_readyCount;
  }
  Logger->Info("AdMob init end, ready mediation count: {0}", _readyCount);
  // Set before the report, so a script that calls `Initialize` again from the event does not start
  // the SDK twice.
  _isInitialized = true;
  Report(AdMobEvents::SkdInitEnd, _readyCount > 0);
}

void AdMobComponent::OnLoaded(const std::shared_ptr<RewardedAd>& ad,
                              const std::optional<AdError>& error) {
  if (!ad || error) {
    Logger->Warn("Rewarded ad failed to load an ad with error : {}", error ? error->text : "");
    // Empty values are passed explicitly, since leaving them out would send -1 for both.
    if (!error) return Report(AdMobEvents::AdLoadFailed, {}, {});
    return Report(AdMobEvents::AdLoadFailed, static_cast<double>(error->code), error->message);
  }
  Logger->Info("Rewarded ad loaded with response : {}", ad->ResponseText());
  // Subscribed before the load is reported, so a script that shows the ad straight from that event
  // misses none of its callbacks.
  ad->Subscribe({
      .paid = HandOver(this, &AdMobComponent::OnPaid),
      .clicked = HandOver(this, &AdMobComponent::OnClicked),
      .opened = HandOver(this, &AdMobComponent::OnOpened),
      .closed = HandOver(this, &AdMobComponent::OnClosed),
      .failed = HandOver(this, &AdMobComponent::OnShowFailed),
  });
  // Two quick loads can both find nothing to destroy. The first answer's ad is then held, and the
  // second answer moves it to this list, still subscribed, until the next `DestroyAd`.
  if (_rewardedAd) _replacedAds.push_back(_rewardedAd);
  _rewardedAd = ad;
  Report(AdMobEvents::AdLoadSucceed);
}

void AdMobComponent::OnRewarded(const std::string& type, double amount) {
  Logger->Info("RewardedAd rewarded to user, Type:{0} Amount:{1}", type, amount);
  Report(AdMobEvents::AdRewarded, type, amount);
}

void AdMobComponent::OnPaid(std::int64_t value, const std::string& currency) {
  Logger->Info("RewardedAd paid, Amount:{0} Currency:{1}", value, currency);
  // A value of 12500 is reported as 1.25.
  Report(AdMobEvents::AdPaid, static_cast<double>(value) * PaidValueFactor, currency);
}

void AdMobComponent::OnClicked() { Logger->Info("RewardedAd clicked"); }

void AdMobComponent::OnOpened() {
  Logger->Info("RewardedAd opened");
  Report(AdMobEvents::AdShowed);
}

void AdMobComponent::OnClosed() {
  Logger->Info("RewardedAd closed");
  Report(AdMobEvents::AdClosed);
}

void AdMobComponent::OnShowFailed(const AdError& error) {
  Logger->Info("RewardedAd show failed, error:{0}", error.text);
  Report(AdMobEvents::AdShowFailed, static_cast<double>(error.code), error.message);
}

void AdMobComponent::OnInspectorClosed(const std::optional<AdError>& error) {
  if (error) Logger->Error("Open AdInspector error: {}", error->message);
}

void AdMobComponent::DestroyAd() {
  // The list and the held ad are emptied before anything is destroyed, so a nested call finds
  // nothing to destroy a second time.
  for (const auto& ad : std::exchange(_replacedAds, {})) ad->Destroy();
  if (const auto ad = std::exchange(_rewardedAd, nullptr)) ad->Destroy();
}

void AdMobComponent::Report(std::string_view event, const LuaValue& first, const LuaValue& second) {
  // `OnDestroy` empties the service, so answers that arrive later are dropped here.
  if (_luaService) _luaService.CallMethod("onAdMobEvent", event, first, second);
}

}  // namespace Game
