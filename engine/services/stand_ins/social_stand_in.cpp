#include <fmt/format.h>

#include "engine/reflect/codec.h"
#include "engine/services/social.h"
#include "engine/services/stand_ins/stand_in.h"

namespace Engine {
namespace {

using namespace StandIn;

SocialAnswers Answers() { return ServiceAnswers::Read().social; }

template <class T>
std::string JsonOf(const OrderedMap<std::string, T>& members) {
  return Codec<OrderedMap<std::string, T>>::Save(members).ToJson();
}

// `success`, or what the outcome puts in its place.
SocialResult ResultFor(Outcome outcome, const SocialAnswers& answers, SocialResult success) {
  switch (outcome) {
    case Outcome::Success:
      return success;
    case Outcome::Failure:
      return {.error = answers.error, .raw = JsonOf<std::string>({{"error", answers.error}})};
    case Outcome::Cancellation:
      return {.cancelled = true, .raw = R"({"cancelled":true})"};
    case Outcome::Empty:
      break;
  }
  return {};
}

void AnswerRequest(SocialService::OnResult onResult, SocialResult success) {
  const SocialAnswers answers = Answers();
  AnswerOnMainThread(answers.delay, std::bind_front(std::move(onResult),
                                                    ResultFor(answers.requests, answers, success)));
}

class SocialStandIn final : public SocialService {
  static constexpr const char* Posted = R"({"posted":true})";

  std::string AppId() const override { return Answers().appId; }
  std::string ClientToken() const override { return Answers().clientToken; }

  void Initialize(std::function<void()> onInitialized, std::function<void(bool)> onHide) override {
    Record("social.Initialize()");
    _onHide = std::move(onHide);
    const SocialAnswers answers = Answers();
    AnswerOnMainThread(answers.delay, [this, answers, onInitialized] {
      if (!std::exchange(_isInitialized, true) && answers.loggedIn) Admit(answers);
      onInitialized();
    });
  }

  bool IsInitialized() const override { return _isInitialized; }
  void ActivateApp() override { Record("social.ActivateApp()"); }

  void SetAdvertiserTrackingEnabled(bool enabled) override {
    Record("social.SetAdvertiserTrackingEnabled({})", enabled);
  }

  void LogIn(const std::vector<std::string>& readPermissions, OnResult onResult) override {
    Record("social.LogIn([{}])", fmt::join(readPermissions, ", "));
    _onHide(false);
    const SocialAnswers answers = Answers();
    AnswerOnMainThread(answers.delay, [this, answers, onResult] {
      _onHide(true);
      if (answers.login == Outcome::Success || answers.failedLoginLeavesUser) Admit(answers);
      const std::string raw =
          JsonOf<std::string>({{"access_token", answers.accessToken}, {"user_id", answers.userId}});
      onResult(ResultFor(answers.login, answers, {.raw = raw}));
    });
  }

  void LogOut() override {
    Record("social.LogOut()");
    _access.reset();
  }

  std::optional<SocialAccess> CurrentAccess() const override { return _access; }

  void SendAppRequest(const SocialAppRequest& request, OnResult onResult) override {
    Record("social.SendAppRequest(message={}, to={}, filters=[{}], data={}, title={})",
           request.message, request.to ? fmt::format("[{}]", fmt::join(*request.to, ", ")) : "none",
           fmt::join(request.filters, ", "), request.data, request.title);
    auto recipients = request.to ? request.to : Answers().invited;
    AnswerRequest(std::move(onResult), {.raw = JsonOf<decltype(recipients)>({{"to", recipients}}),
                                        .recipients = recipients});
  }

  void ShareLink(const SocialLink& link, OnResult onResult) override {
    Record("social.ShareLink(url={}, title={}, description={}, photo={})", TextOf(link.url),
           link.title, link.description, TextOf(link.photoUrl));
    AnswerRequest(std::move(onResult), {.raw = Posted});
  }

  void ShareToFeed(const SocialFeedPost& post, OnResult onResult) override {
    Record(
        "social.ShareToFeed(to={}, link={}, name={}, caption={}, description={}, picture={}, "
        "media={})",
        post.toId, TextOf(post.link), post.linkName, post.linkCaption, post.linkDescription,
        TextOf(post.picture), post.mediaSource);
    AnswerRequest(std::move(onResult), {.raw = Posted});
  }

  void GetGraph(const std::string& query, OnResult onResult) override {
    Record("social.GetGraph({})", query);
    auto friends = Answers().friends;
    AnswerRequest(std::move(onResult),
                  {.raw = JsonOf<decltype(friends)>({{"data", friends}}), .entries = friends});
  }

  void Admit(const SocialAnswers& answers) { _access = {answers.accessToken, answers.userId}; }

  bool _isInitialized = false;
  std::optional<SocialAccess> _access;
  std::function<void(bool)> _onHide;
};

}  // namespace

SocialService& SocialService::Instance() {
  [[clang::no_destroy]] static SocialStandIn s_instance;
  return s_instance;
}

}  // namespace Engine
