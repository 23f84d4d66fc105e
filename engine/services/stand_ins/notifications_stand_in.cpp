#include "engine/services/notifications.h"
#include "engine/services/stand_ins/stand_in.h"

namespace Engine {
namespace {

using namespace StandIn;

NotificationAnswers Answers() { return ServiceAnswers::Read().notifications; }

class NotificationStandIn final : public NotificationService {
  void RegisterChannel(const NotificationChannel& channel) override {
    Record("notifications.RegisterChannel({}, {}, {}, importance={})", channel.id, channel.name,
           channel.description, static_cast<int>(channel.importance));
  }

  void Subscribe(OnReceived onReceived) override {
    const NotificationAnswers answers = Answers();
    for (const NotificationContent& content : answers.received) {
      AnswerOnMainThread(answers.delay, std::bind_front(onReceived, content));
    }
  }

  int Send(const ScheduledNotification& notification, const std::string& channelId) override {
    using namespace std::chrono;
    const auto& [content, fireTime, color, smallIcon] = notification;
    Record(
        "notifications.Send(title={}, text={}, data={}, color=[{}, {}, {}, {}], icon={}, "
        "channel={}, in {} s)",
        content.title, content.text, content.data, color.r, color.g, color.b, color.a, smallIcon,
        channelId, ceil<seconds>(fireTime - system_clock::now()).count());
    return ++_lastId;
  }

  void CancelAll() override { Record("notifications.CancelAll()"); }

  std::optional<NotificationContent> LaunchNotification() const override {
    return Answers().openedBy;
  }

  bool HasPermission(const std::string&) const override {
    return _wasGranted || Answers().permitted;
  }

  void RequestPermission(const std::string& permission, OnAnswer onAnswer) override {
    Record("notifications.RequestPermission({})", permission);
    const NotificationAnswers answers = Answers();
    AnswerOnMainThread(answers.delay, [this, permission, onAnswer, answer = answers.permission] {
      _wasGranted = answer == PermissionAnswer::Granted;
      onAnswer(permission, answer);
    });
  }

  int _lastId = 0;
  bool _wasGranted = false;
};

}  // namespace

NotificationService& NotificationService::Instance() {
  static NotificationStandIn s_instance;
  return s_instance;
}

}  // namespace Engine
