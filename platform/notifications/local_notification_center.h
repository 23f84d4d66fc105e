// What the notification component needs of a platform. A port to another one derives its own
// centre.
#pragma once

#include <functional>

#include "engine/async/routine.h"
#include "platform/notifications/local_notification.h"

namespace Game {

struct ILocalNotificationCenter {
  using OnEnd = std::function<void(bool granted, const std::string& errorMsg,
                                   const std::string& deviceToken)>;

  // Gives the platform's id for it.
  virtual int SendNotification(const LocalNotification& notification) = 0;
  virtual void CancelAllNotifications() = 0;
  // The one whose tap opened the app.
  virtual std::optional<LocalNotification> GetLastNotification() = 0;
  virtual Routine RequestAuthorizationDialog(OnEnd onEnd) = 0;
  virtual bool IsAuthorizationAlertShowed() = 0;

 protected:
  ~ILocalNotificationCenter() = default;
};

class LocalNotificationCenter : public Object, public ILocalNotificationCenter {
 public:
  // Hears of those that arrive while the game runs.
  std::function<void(const LocalNotification&)> onReceivedCallback;
};

}  // namespace Game
