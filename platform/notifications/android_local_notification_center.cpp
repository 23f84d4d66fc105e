/*
 * Carries notifications between the game's own type and the phone's service. The constructor
 * registers the channel before anything can be sent, since each send names that channel's id.
 * Content that arrives live and content that launched the app pass through the same conversion.
 */
#include "platform/notifications/android_local_notification_center.h"

#include "engine/core/console.h"
#include "engine/core/text.h"
#include "framework/kernel/device/native_utility.h"

namespace Game {
namespace {

constexpr int FirstLevelThatAsks = 24;

NotificationService& Phone() { return NotificationService::Instance(); }

// Only title, text and data come across; the other fields keep their defaults. Setting the data
// text also fills the `data` map.
LocalNotification FromPlatform(const NotificationContent& content) {
  LocalNotification notification;
  notification.title = content.title;
  notification.message = content.text;
  notification.SetStringData(content.data);
  return notification;
}

}  // namespace

AndroidLocalNotificationCenter::AndroidLocalNotificationCenter() {
  Phone().RegisterChannel(_channel);
  // The callback is looked up at each arrival, so one that is set after construction still counts.
  // While there is none, arrivals are dropped.
  Phone().Subscribe([self = Ref(this)](const NotificationContent& content) {
    // A copy, because the callback may replace itself.
    if (const auto callback = self->onReceivedCallback) callback(FromPlatform(content));
  });
}

int AndroidLocalNotificationCenter::SendNotification(const LocalNotification& notification) {
  return Phone().Send(
      {.content = {notification.title, notification.message, notification.StringData()},
       .fireTime = notification.date,
       .color = notification.titleColor,
       .smallIcon = SmallIcon},
      _channel.id);
}

void AndroidLocalNotificationCenter::CancelAllNotifications() { Phone().CancelAll(); }

std::optional<LocalNotification> AndroidLocalNotificationCenter::GetLastNotification() {
  const auto content = Phone().LaunchNotification();
  return content ? std::optional(FromPlatform(*content)) : std::nullopt;
}

Routine AndroidLocalNotificationCenter::RequestAuthorizationDialog(OnEnd onEnd) {
  co_await NextFrame();
  // A version text that does not parse counts as 0, which is below 24, so the routine ends without
  // asking.
  const int level = ParseNumber<int>(NativeUtility::GetSystemVersion()).value_or(0);
  Console::Log(fmt::format("Android SDK level is {0}", level));
  if (level < FirstLevelThatAsks || Phone().HasPermission(PermissionName)) co_return;
  // The routine ends once the request is made, and the answer comes through this function later.
  // Answers about other permissions are ignored.
  Phone().RequestPermission(PermissionName, [onEnd](const auto& name, PermissionAnswer answer) {
    if (name == PermissionName) onEnd(answer == PermissionAnswer::Granted, "", "");
  });
}

}  // namespace Game
