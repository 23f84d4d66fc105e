/*
 * Keeps the scripts' reminders by name and passes them on through the platform's centre. A pause
 * runs the hooks and then sends what is still due; a resume cancels what was sent but keeps the
 * entries, so the next pause sends them again. Notifications that come back become Lua tables. The
 * centre is a shared static, made when first needed and null where the platform has none, so its
 * users test for null.
 */
#include "platform/notifications/local_notification_component.h"

#include <ctime>

#include "engine/core/console.h"
#include "engine/device/device_profile.h"
#include "framework/script_host/lua_function_helper.h"
#include "framework/script_host/lua_manager.h"
#include "platform/notifications/android_local_notification_center.h"

namespace Game {
namespace {

using Clock = std::chrono::system_clock;

[[clang::no_destroy]] constinit Ref<LocalNotificationComponent> s_instance;
[[clang::no_destroy]] constinit Ref<LocalNotificationCenter> s_notificationCenter;

// Null on a platform that has none.
LocalNotificationCenter* Center() {
  // The editor counts as having one, so it gets the Android centre too.
  const bool hasOne = Device::Platform() == RuntimePlatform::Android || Device::IsEditor();
  if (hasOne && !s_notificationCenter) {
    s_notificationCenter = Make<AndroidLocalNotificationCenter>();
  }
  return s_notificationCenter.Get();
}

std::string LocalTimeText() {
  const std::time_t now = Clock::to_time_t(Clock::now());
  std::tm local{};
  ::localtime_r(&now, &local);
  char text[32];
  // With a four-digit year the text takes 19 characters, so 32 bytes also hold the closing null.
  // `strftime` returns the number written, which becomes the string's length.
  return {text, std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &local)};
}

LuaTableRef TableOf(const LocalNotification& notification) {
  using namespace std::string_view_literals;
  const LuaTableRef table = LuaManager::Instance()->NewTable();
  table.Set("name"sv, notification.name);
  table.Set("title"sv, notification.title);
  table.Set("message"sv, notification.message);
  // These members share the table with the three fixed fields and are set last, so a member called
  // "title" takes the place of the notification's own title.
  for (const auto& [key, value] : notification.data) {
    Console::Log(fmt::format("LocalNotification data: Key[{0}]-Value[{1}]", key, value));
    table.Set(key, value);
  }
  return table;
}

}  // namespace

// A hook may add or replace hooks.
void LocalNotificationComponent::OnPauseAction::operator()() const {
  // Walking a copy keeps the loop valid when the list changes. A hook added meanwhile first runs
  // at the next pause.
  for (const LuaFunctionRef& hook : std::vector(hooks)) LuaFunctionHelper::Call(hook);
}

const Ref<LocalNotificationComponent>& LocalNotificationComponent::Instance() { return s_instance; }

void LocalNotificationComponent::AddPauseAction(LuaFunctionRef onPause) {
  if (onPause) onPauseAction.hooks.push_back(std::move(onPause));
}

void LocalNotificationComponent::AddNotification(const std::string& name, std::string title,
                                                 std::string message, int delaySeconds,
                                                 Color titleColor,
                                                 std::optional<std::string> stringData) {
  LocalNotification& notification = _notificationDict[name];
  notification.name = name;
  notification.title = std::move(title);
  notification.message = std::move(message);
  // The delay becomes a fixed time here. With 60 seconds and a pause after 40, the platform gets
  // it with 20 left.
  notification.date = Clock::now() + std::chrono::seconds(delaySeconds);
  notification.titleColor = titleColor;
  // A missing text counts as an empty one, which clears the data that an earlier notification of
  // this name had.
  notification.SetStringData(std::move(stringData).value_or(""));
}

LuaTableRef LocalNotificationComponent::GetLastNotification() const {
  const auto notification = Center() ? Center()->GetLastNotification() : std::nullopt;
  return notification ? TableOf(*notification) : LuaTableRef();
}

bool LocalNotificationComponent::IsAuthorizationAlertShowed() const {
  return Center() && Center()->IsAuthorizationAlertShowed();
}

void LocalNotificationComponent::RequestAuthorizationDialog(LuaFunctionRef onEnd) {
  if (!Center()) {
    // Without a centre the answer is immediate, inside this call.
    return LuaFunctionHelper::Call(onEnd, false, "No notification center on curr platform");
  }
  StartRoutine(Center()->RequestAuthorizationDialog(
      [onEnd](bool granted, const std::string& errorMsg, const std::string& deviceToken) {
        const std::string message =
            granted ? "Request notification authorization succeed, deviceToken: " + deviceToken
                    : "Request notification authorization failed, error msg: " + errorMsg;
        LuaFunctionHelper::Call(onEnd, granted, message);
      }));
}

void LocalNotificationComponent::OnWake() {
  s_instance = this;
  if (LocalNotificationCenter* center = Center()) {
    // Withdraws what was handed over before this wake, as a resume does.
    center->CancelAllNotifications();
    center->onReceivedCallback = [self = Ref(this)](const LocalNotification& notification) {
      // Tested at each arrival, because the static centre can outlast this component.
      if (self) self->OnReceived(notification);
    };
  }
  Console::Log(LocalTimeText());
}

void LocalNotificationComponent::OnPause(bool paused) {
  if (paused) {
    // The hooks come first so that a reminder they add or remove counts in this same pause.
    onPauseAction();
    SchedulePending();
  } else if (Center()) {
    Center()->CancelAllNotifications();
  }
}

void LocalNotificationComponent::OnDestroy() {
  onPauseAction = {};
  _OnReceived = {};
}

void LocalNotificationComponent::OnReceived(const LocalNotification& notification) const {
  Console::Log("Notification received.");
  if (_OnReceived) LuaFunctionHelper::Call(_OnReceived, TableOf(notification));
}

// Sends the reminders that still lie ahead and forgets the rest. One due exactly now counts as
// overdue, and overdue ones go even when there is no centre.
void LocalNotificationComponent::SchedulePending() {
  // Names are collected and erased afterwards, since erasing inside the loop would disturb the
  // iteration.
  std::vector<std::string> overdue;
  for (const auto& [name, notification] : _notificationDict) {
    if (notification.date <= Clock::now()) {
      overdue.push_back(name);
    } else if (Center()) {
      Center()->SendNotification(notification);
    }
  }
  for (const std::string& name : overdue) _notificationDict.erase(name);
}

}  // namespace Game
