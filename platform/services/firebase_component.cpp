/*
 * Forwards analytics to the SDK and push messages to one script service. OnStart requests the
 * dependency check, and its answer sets _isAvailable, which gates user ids, properties and events.
 * Messages follow another rule: they wait in _receivedMessageList until Initialize supplies the
 * service, and go straight to it afterwards.
 */
#include "platform/services/firebase_component.h"

#include "engine/services/secrets.h"
#include "framework/kernel/device/native_utility.h"
#include "framework/script_host/lua_manager.h"
#include "platform/services/hand_over.h"

namespace Game {
namespace {

[[clang::no_destroy]] constinit Ref<FirebaseComponent> s_instance;

}  // namespace

const Ref<FirebaseComponent>& FirebaseComponent::Instance() { return s_instance; }

void FirebaseComponent::Initialize(LuaTableRef service) {
  _service = std::move(service);
  // The service must be set before this loop, or OnMessageReceived would queue each message again.
  // The list is emptied first, so that anything queued meanwhile does not disturb the iteration.
  for (const PushMessage& message : std::exchange(_receivedMessageList, {})) {
    OnMessageReceived(message);
  }
}

void FirebaseComponent::SetUserID(const std::optional<std::string>& uid) {
  if (_isAvailable) AnalyticsService::Instance().SetUserId(uid);
}

void FirebaseComponent::SetUserProperty(const std::string& name,
                                        const std::optional<std::string>& property) {
  if (_isAvailable) AnalyticsService::Instance().SetUserProperty(name, property);
}

void FirebaseComponent::LogEvent(const std::string& name) {
  // Logged even if Send then drops the event, so this line does not prove that it went out.
  Logger->Info("LogEvent. name: {}", name);
  Send(name, {});
}

void FirebaseComponent::LogEvent(const std::string& name, const AnalyticsParameter& parameter) {
  std::visit(
      [&](const auto& value) {
        Logger->Info("LogEvent. name: {0} parameterName: {1} parameterValue: {2}", name,
                     parameter.name, value);
      },
      parameter.value);
  Send(name, {parameter});
}

// The amount must be in US dollars: 4.99 is sent as value 4.99 with currency USD.
void FirebaseComponent::LogLTVEvent(double ltv) {
  Logger->Info("LogEvent. name: purchase_sev ltv: {0}", ltv);
  Send("purchase_sev", {{"value", ltv}, {"currency", "USD"}});
}

void FirebaseComponent::OnMessageReceived(const PushMessage& message) {
  Logger->Info("Firebase on message received.");
  // Comes before the check for data, so a message without data is queued too and discarded on
  // replay.
  if (!_service) return _receivedMessageList.push_back(message);
  if (message.data.empty()) return Logger->Warn("Received a new message : null");

  const LuaTableRef table = LuaManager::Instance()->NewTable();
  for (const auto& [key, value] : message.data) {
    Logger->Info("Firebase message data: Key[{}]-Value[{}]", key, value);
    table.Set(key, value);
  }
  // Set after the data, so it replaces a data entry of the same name.
  table.Set(std::string_view("NotificationOpened"), message.notificationOpened);
  _service.CallMethod("onMessageReceived", table);
  // The notification's texts are only logged; the script's table does not contain them.
  if (const auto& shown = message.notification) {
    Logger->Info("Title:{}, Body:{}, Badge:{}", shown->title, shown->body, shown->badge);
  }
}

void FirebaseComponent::OnTokenReceived(const std::string& token) {
  if (token.empty()) return Logger->Warn("Received registration token : null");
  // Kept even without a service. Initialize does not replay it, so a script that starts later
  // reads it through GetMessageToken.
  _messageToken = token;
  if (_service) _service.CallMethod("onTokenReceived", token);
  Logger->Info("Received registration token : {}", Masked(token));
}

void FirebaseComponent::OnWake() { s_instance = this; }

void FirebaseComponent::OnStart() {
  // HandOver brings the answer to the main thread, so _isAvailable is not written from an SDK
  // thread.
  AnalyticsService::Instance().CheckDependencies(
      HandOver(this, &FirebaseComponent::OnDependenciesChecked));
}

void FirebaseComponent::OnPause(bool paused) {
  Logger->Info("OnApplicationPause: {0}, {1}", paused, NativeUtility::IsNotificationsEnabled());
}

void FirebaseComponent::OnDependenciesChecked(bool isAvailable, const std::string& statusName) {
  _isAvailable = isAvailable;
  if (isAvailable) {
    Logger->Info("Firebase dependency is available.");
  } else {
    Logger->Warn("Could not resolve all Firebase dependencies: {}", statusName);
  }
}

void FirebaseComponent::Send(const std::string& name,
                             const std::vector<AnalyticsParameter>& parameters) const {
  if (_isAvailable) AnalyticsService::Instance().LogEvent(name, parameters);
}

}  // namespace Game
