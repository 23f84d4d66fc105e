#include "engine/services/ads.h"
#include "engine/services/stand_ins/stand_in.h"

namespace Engine {
namespace {

using namespace StandIn;

AdsAnswers Answers() { return ServiceAnswers::Read().ads; }

std::optional<AdError> ErrorFor(Outcome outcome, const AdsAnswers& answers) {
  if (outcome != Outcome::Failure) return std::nullopt;
  return AdError{answers.errorCode, answers.errorMessage,
                 fmt::format("{} ({})", answers.errorMessage, answers.errorCode)};
}

class RewardedAdStandIn final : public RewardedAd {
 public:
  explicit RewardedAdStandIn(std::string source) : _source(std::move(source)) {}

  void Subscribe(Listeners listeners) override { _listeners = std::move(listeners); }
  bool CanShow() const override { return !_isUsed; }

  void Show(OnReward onReward) override {
    Record("ads.Show()");
    _isUsed = true;
    const AdsAnswers answers = Answers();
    AnswerOnWorker(answers.delay, [answers, onReward, listeners = _listeners] {
      if (const auto error = ErrorFor(answers.show, answers)) return listeners.failed(*error);
      listeners.opened();
      listeners.paid(answers.paidValue, answers.currency);
      if (answers.clicked) listeners.clicked();
      if (answers.show == Outcome::Success) onReward(answers.rewardType, answers.rewardAmount);
      listeners.closed();
    });
  }

  void Destroy() override {
    Record("ads.Destroy()");
    _isUsed = true;
  }

  std::string ResponseText() const override { return "filled by " + _source; }
  std::string SourceName() const override { return _source; }

 private:
  std::string _source;
  Listeners _listeners;
  bool _isUsed = false;
};

class AdsStandIn final : public AdsService {
  void Initialize(OnInitialized onInitialized) override {
    Record("ads.Initialize()");
    const AdsAnswers answers = Answers();
    std::vector<AdNetworkStatus> networks;
    for (const auto& [name, isReady] : answers.networks) networks.push_back({name, isReady});
    AnswerOnWorker(answers.delay, std::bind_front(std::move(onInitialized), std::move(networks)));
  }

  void LoadRewarded(const std::string& unitId, const std::string& keyword,
                    OnLoaded onLoaded) override {
    Record("ads.LoadRewarded({}, {})", unitId, keyword);
    const AdsAnswers answers = Answers();
    std::shared_ptr<RewardedAd> ad;
    if (answers.load == Outcome::Success) ad = std::make_shared<RewardedAdStandIn>(answers.source);
    AnswerOnWorker(answers.delay, std::bind_front(std::move(onLoaded), std::move(ad),
                                                  ErrorFor(answers.load, answers)));
  }

  void OpenInspector(std::function<void(const std::optional<AdError>&)> onClosed) override {
    Record("ads.OpenInspector()");
    const AdsAnswers answers = Answers();
    AnswerOnWorker(answers.delay,
                   std::bind_front(std::move(onClosed), ErrorFor(answers.inspector, answers)));
  }
};

}  // namespace

AdsService& AdsService::Instance() {
  static AdsStandIn s_instance;
  return s_instance;
}

}  // namespace Engine
