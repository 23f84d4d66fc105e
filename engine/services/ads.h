// What a rewarded-ads SDK must offer. It is called on the main thread, and may answer on any.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

struct AdError {
  int code = 0;
  std::string message;
  // The SDK's own description of the whole error.
  std::string text;
};

// A mediation adapter, as the SDK's start found it.
struct AdNetworkStatus {
  std::string name;
  bool isReady = false;
};

class RewardedAd {
 public:
  struct Listeners {
    std::function<void(std::int64_t value, const std::string& currency)> paid;
    std::function<void()> clicked;
    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void(const AdError&)> failed;
  };
  using OnReward = std::function<void(const std::string& type, double amount)>;

  // Must free an ad that was never destroyed, such as one that arrived too late. On any thread.
  virtual ~RewardedAd() = default;

  virtual void Subscribe(Listeners listeners) = 0;
  virtual bool CanShow() const = 0;
  virtual void Show(OnReward onReward) = 0;
  virtual void Destroy() = 0;

  virtual std::string ResponseText() const = 0;
  // The ad source of the adapter that filled the ad; empty when unknown.
  virtual std::string SourceName() const = 0;
};

class AdsService {
 public:
  using OnInitialized = std::function<void(const std::vector<AdNetworkStatus>&)>;
  // Both may be missing.
  using OnLoaded = std::function<void(std::shared_ptr<RewardedAd>, const std::optional<AdError>&)>;

  static AdsService& Instance();

  virtual void Initialize(OnInitialized onInitialized) = 0;
  virtual void LoadRewarded(const std::string& unitId, const std::string& keyword,
                            OnLoaded onLoaded) = 0;
  virtual void OpenInspector(std::function<void(const std::optional<AdError>&)> onClosed) = 0;

 protected:
  ~AdsService() = default;
};

}  // namespace Engine
