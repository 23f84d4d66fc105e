// Rewarded ads, one at a time. Every outcome reaches the scripts in a later step, as
// `service:onAdMobEvent(name, first, second)`. All of it survives an in-place restart.
#pragma once

#include "engine/script/lua_ref.h"
#include "engine/services/ads.h"
#include "framework/kernel/hosting/kq_component.h"
#include "platform/platform_module.h"

namespace Game {

namespace AdMobEvents {
inline constexpr std::string_view SkdInitEnd = "onSdkInitEnd";
inline constexpr std::string_view AdLoadSucceed = "onAdLoadSucceed";
inline constexpr std::string_view AdLoadFailed = "onAdLoadFailed";
inline constexpr std::string_view AdRewarded = "onAdRewarded";
inline constexpr std::string_view AdPaid = "onAdPaid";
inline constexpr std::string_view AdShowed = "onAdShowed";
inline constexpr std::string_view AdClosed = "onAdClosed";
inline constexpr std::string_view AdShowFailed = "onAdShowFailed";
}  // namespace AdMobEvents

class AdMobComponent final : public KQComponent {
 public:
  static const Ref<AdMobComponent>& Instance();

  // The first end of the SDK's start reports whether any network is ready; a call after that
  // reports how many are.
  void Initialize(LuaTableRef luaService, std::string adUnitId);

  // Destroys the held ad first.
  void LoadRewardedAd();
  bool IsRewardedAdReady() const { return _rewardedAd && _rewardedAd->CanShow(); }
  std::string GetRewardedAdSrc() const { return _rewardedAd ? _rewardedAd->SourceName() : ""; }
  // Reports nothing when no ad is ready.
  void ShowRewardedAd();
  void ShowAdInspector();

 private:
  static constexpr double Unused = -1;

  void OnWake() override;
  void OnDestroy() override;

  // The SDK's answers, once they are on the main thread.
  void OnInitialized(const std::vector<AdNetworkStatus>& networks);
  void OnLoaded(const std::shared_ptr<RewardedAd>& ad, const std::optional<AdError>& error);
  void OnRewarded(const std::string& type, double amount);
  void OnPaid(std::int64_t value, const std::string& currency);
  void OnClicked();
  void OnOpened();
  void OnClosed();
  void OnShowFailed(const AdError& error);
  void OnInspectorClosed(const std::optional<AdError>& error);

  void DestroyAd();
  void Report(std::string_view event, const LuaValue& first = Unused,
              const LuaValue& second = Unused);

  bool _isInitialized = false;
  int _readyCount = 0;
  LuaTableRef _luaService;
  std::string _adUnitId;
  std::shared_ptr<RewardedAd> _rewardedAd;
  // Those that an overlapping load has replaced. One may be on the screen, its reward still to
  // come.
  std::vector<std::shared_ptr<RewardedAd>> _replacedAds;
};

}  // namespace Game
