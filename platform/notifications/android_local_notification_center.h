// The notification centre on Android. It registers the game's one channel as it is made.
#pragma once

#include "engine/services/notifications.h"
#include "platform/notifications/local_notification_center.h"

namespace Game {

class AndroidLocalNotificationCenter final : public LocalNotificationCenter {
 public:
  static constexpr const char* ChannelID = "DefaultChannelID";
  static constexpr const char* ChannelName = "DefaultChannel";
  static constexpr const char* ChannelDescription = "Generic notifications";
  static constexpr const char* SmallIcon = "notify_icon_small";
  static constexpr const char* PermissionName = "android.permission.POST_NOTIFICATIONS";

  AndroidLocalNotificationCenter();

  int SendNotification(const LocalNotification& notification) override;
  void CancelAllNotifications() override;
  std::optional<LocalNotification> GetLastNotification() override;
  // `onEnd` is not called when there is no need to ask.
  Routine RequestAuthorizationDialog(OnEnd onEnd) override;
  bool IsAuthorizationAlertShowed() override { return false; }

 private:
  const NotificationChannel _channel{ChannelID, ChannelName, ChannelDescription,
                                     NotificationChannel::Importance::High};
};

}  // namespace Game
