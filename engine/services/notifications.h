// What the phone must offer for local notifications and the permission to show them. It is called,
// and answers, on the main thread.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/math.h"

namespace Engine {

// It has no badge, lights or vibration, yields to do-not-disturb, and is private on the lock
// screen.
struct NotificationChannel {
  enum class Importance { Low = 2, Default = 3, High = 4 };

  std::string id;
  std::string name;
  std::string description;
  Importance importance = Importance::Default;
};

// All that the phone gives back of a notification.
struct NotificationContent {
  std::string title;
  std::string text;
  std::string data;
};

struct ScheduledNotification {
  NotificationContent content;
  std::chrono::system_clock::time_point fireTime;
  Color color;
  std::string smallIcon;
};

enum class PermissionAnswer { Granted, Denied, DeniedForGood };

class NotificationService {
 public:
  using OnReceived = std::function<void(const NotificationContent&)>;
  using OnAnswer = std::function<void(const std::string& permission, PermissionAnswer)>;

  static NotificationService& Instance();

  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  // For those that arrive while the game runs.
  virtual void Subscribe(OnReceived onReceived) = 0;

  // Gives the notification's id.
  virtual int Send(const ScheduledNotification& notification, const std::string& channelId) = 0;
  // Both the scheduled and the shown.
  virtual void CancelAll() = 0;
  // The one whose tap opened the app.
  virtual std::optional<NotificationContent> LaunchNotification() const = 0;

  virtual bool HasPermission(const std::string& permission) const = 0;
  virtual void RequestPermission(const std::string& permission, OnAnswer onAnswer) = 0;

 protected:
  ~NotificationService() = default;
};

}  // namespace Engine
