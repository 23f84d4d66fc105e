// What the stand-ins answer: the keys below `services` in a device profile. Each `delay` is in
// seconds of real time.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/ordered_map.h"
#include "engine/reflect/data_node.h"
#include "engine/services/attribution_records.h"
#include "engine/services/notifications.h"

namespace Engine::StandIn {

// `Empty` is an answer with neither a result nor an error.
enum class Outcome { Success, Failure, Cancellation, Empty };

struct NativeAnswers {
  std::vector<std::string> installedApps;
  bool notificationsEnabled = true;
  std::string deepLinkURL;
};

struct AdsAnswers {
  double delay = 0;
  // Whether each is ready.
  OrderedMap<std::string, bool> networks{{"StandIn", true}};
  Outcome load = Outcome::Success;
  Outcome show = Outcome::Success;
  Outcome inspector = Outcome::Success;
  int errorCode = 3;
  std::string errorMessage = "No fill";
  std::string source = "StandIn";
  bool clicked = false;
  std::string rewardType = "coins";
  double rewardAmount = 10;
  std::int64_t paidValue = 100;
  std::string currency = "USD";
};

struct SocialAnswers {
  double delay = 0;
  std::string appId = "stand-in-app";
  std::string clientToken = "stand-in-client-token";
  bool loggedIn = false;
  Outcome login = Outcome::Success;
  bool failedLoginLeavesUser = false;
  Outcome requests = Outcome::Success;
  std::string error = "The request failed";
  std::string userId = "1000";
  std::string accessToken = "stand-in-access-token";
  std::optional<std::vector<std::string>> invited{std::in_place};
  std::optional<std::vector<DataNode>> friends{std::in_place};
};

struct AnalyticsAnswers {
  static constexpr std::string_view Available = "Available";

  double delay = 0;
  std::string status{Available};
};

struct AttributionAnswers {
  double delay = 0;
  Outcome session = Outcome::Success;
  Outcome events = Outcome::Success;
  std::string deviceId = "stand-in-device-id";
  std::optional<Attribution> attribution;
  std::optional<std::string> deepLink;
  std::string googleAdId;
  std::string idfa;
  std::string amazonAdId;
  int trackingStatus = 3;
};

struct NotificationAnswers {
  double delay = 0;
  bool permitted = false;
  PermissionAnswer permission = PermissionAnswer::Granted;
  std::optional<NotificationContent> openedBy;
  std::vector<NotificationContent> received;
};

struct ServiceAnswers {
  // Those of the current device profile.
  static ServiceAnswers Read();

  bool printCalls = false;
  NativeAnswers native;
  AdsAnswers ads;
  SocialAnswers social;
  AnalyticsAnswers analytics;
  AttributionAnswers attribution;
  NotificationAnswers notifications;
};

}  // namespace Engine::StandIn
