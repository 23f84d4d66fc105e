// Analytics events, and the handlers for push messages. Whatever is reported before the SDK has
// found its dependencies is dropped.
#pragma once

#include "engine/core/ordered_map.h"
#include "engine/script/lua_ref.h"
#include "engine/services/analytics.h"
#include "framework/kernel/hosting/kq_component.h"
#include "platform/platform_module.h"

namespace Game {

struct PushMessage {
  struct Notification {
    std::string title;
    std::string body;
    std::string badge;
  };

  OrderedMap<std::string, std::string> data;
  bool notificationOpened = false;
  std::optional<Notification> notification;
};

class FirebaseComponent final : public KQComponent {
 public:
  static const Ref<FirebaseComponent>& Instance();

  // `service` gets the messages that came before it.
  void Initialize(LuaTableRef service);
  const std::optional<std::string>& GetMessageToken() const { return _messageToken; }

  void SetUserID(const std::optional<std::string>& uid);
  void SetUserProperty(const std::string& name, const std::optional<std::string>& property);
  void LogEvent(const std::string& name);
  void LogEvent(const std::string& name, const AnalyticsParameter& parameter);
  void LogLTVEvent(double ltv);

  // Nothing subscribes these: a port with a messaging service calls them, on the main thread.
  void OnMessageReceived(const PushMessage& message);
  void OnTokenReceived(const std::string& token);

 private:
  void OnWake() override;
  void OnStart() override;
  void OnPause(bool paused) override;
  void OnDestroy() override { _service = {}; }

  void OnDependenciesChecked(bool isAvailable, const std::string& statusName);
  void Send(const std::string& name, const std::vector<AnalyticsParameter>& parameters) const;

  std::vector<PushMessage> _receivedMessageList;
  std::optional<std::string> _messageToken;
  LuaTableRef _service;
  bool _isAvailable = false;
};

}  // namespace Game
