/*
 * Describes the notification component to the scripts. C++ keeps a list of pause hooks, while a
 * script sees a single property, so a getter and a setter translate between the two.
 */
#include "engine/reflect/module.h"
#include "platform/notifications/local_notification_component.h"

namespace Game {
namespace {

// To a script the hooks are one function, or nil.
std::function<void()> GetPauseAction(LocalNotificationComponent& self) {
  const auto& hooks = self.onPauseAction.hooks;
  if (hooks.empty()) return nullptr;
  // A single hook is wrapped on its own. Several are returned as a copy of the whole list, so a
  // hook added later does not join a function that a script already holds.
  if (hooks.size() == 1) return LuaCallable<void>{Make<LuaDelegate>(hooks.front())};
  return self.onPauseAction;
}

// Assigning drops all earlier hooks, including those from `AddPauseAction`. Assigning nil leaves
// the list empty, because `AddPauseAction` skips an empty function.
void SetPauseAction(LocalNotificationComponent& self, LuaFunctionRef action) {
  self.onPauseAction = {};
  self.AddPauseAction(std::move(action));
}

}  // namespace

void DeclareNotifications(Module& module) {
  module.Class<LocalNotificationComponent, KQComponent>("LocalNotificationComponent")
      .StaticProperty<&LocalNotificationComponent::Instance>("Instance")
      .Property<&GetPauseAction, &SetPauseAction>("onPauseAction")
      .Method<&LocalNotificationComponent::RegisterReceiveCallback>("RegisterReceiveCallback")
      .Method<&LocalNotificationComponent::AddPauseAction>("AddPauseAction")
      .Method<&LocalNotificationComponent::AddNotification>("AddNotification")
      .Method<&LocalNotificationComponent::RemoveNotification>("RemoveNotification")
      .Method<&LocalNotificationComponent::GetLastNotification>("GetLastNotification")
      .Method<&LocalNotificationComponent::IsAuthorizationAlertShowed>("IsAuthorizationAlertShowed")
      .Method<&LocalNotificationComponent::RequestAuthorizationDialog>(
          "RequestAuthorizationDialog");
}

}  // namespace Game
