// Keeps the scripts' reminders, hands them to the platform when the app goes to the background and
// withdraws them when it comes back. All of it survives an in-place restart.
#pragma once

#include <vector>

#include "engine/script/lua_ref.h"
#include "framework/kernel/hosting/kq_component.h"
#include "platform/notifications/local_notification.h"

namespace Game {

class LocalNotificationComponent final : public KQComponent {
 public:
  // Script functions that are called in order, each guarded.
  struct OnPauseAction {
    void operator()() const;

    std::vector<LuaFunctionRef> hooks;
  };

  static const Ref<LocalNotificationComponent>& Instance();

  void RegisterReceiveCallback(LuaFunctionRef onReceive) { _OnReceived = std::move(onReceive); }
  void AddPauseAction(LuaFunctionRef onPause);

  // Replaces the pending notification of that name.
  void AddNotification(const std::string& name, std::string title, std::string message,
                       int delaySeconds, Color titleColor, std::optional<std::string> stringData);
  void RemoveNotification(const std::string& name) { _notificationDict.erase(name); }

  // The one whose tap opened the app; empty for none.
  LuaTableRef GetLastNotification() const;

  bool IsAuthorizationAlertShowed() const;
  // onEnd(granted, message). It is not called when there is no need to ask.
  void RequestAuthorizationDialog(LuaFunctionRef onEnd);

  // Runs at each pause, before the notifications are handed over.
  OnPauseAction onPauseAction;

 private:
  void OnWake() override;
  void OnPause(bool paused) override;
  void OnDestroy() override;

  void OnReceived(const LocalNotification& notification) const;
  void SchedulePending();

  LuaFunctionRef _OnReceived;
  OrderedMap<std::string, LocalNotification> _notificationDict;
};

}  // namespace Game
