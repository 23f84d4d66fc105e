// What passes between the game and an attribution SDK.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

// Where an install came from. What the SDK does not know is empty.
struct Attribution {
  std::string deviceId;
  std::string network;
  std::string adGroup;
  std::string campaign;
  std::string creative;
  std::string clickLabel;
  std::string trackerName;
  std::string trackerToken;
  std::string costType;
  std::optional<double> costAmount;
  std::string costCurrency;
};

// The service's answer to a session or an event.
struct AttributionResponse {
  std::string deviceId;
  std::string json;
};

struct AttributionConfig {
  enum class Environment { Sandbox, Production };
  enum class LogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };
  using OnResponse = std::function<void(const AttributionResponse&)>;

  std::string appToken;
  Environment environment = Environment::Sandbox;
  bool buffersEvents = false;
  LogLevel logLevel = LogLevel::Info;
  // The secret's id and its four parts.
  std::optional<std::array<std::int64_t, 5>> appSecret;
  bool launchesDeferredDeepLink = false;
  // In seconds.
  std::optional<double> startDelay;
  bool handlesSKAdNetwork = true;

  // The scene object through which an SDK that uses native messages delivers these.
  std::string receiverName;
  std::function<void(const std::optional<std::string>& url)> onDeferredDeepLink;
  OnResponse onSessionSuccess;
  OnResponse onSessionFailure;
  OnResponse onEventSuccess;
  OnResponse onEventFailure;
  std::function<void(const Attribution&)> onAttributionChanged;
};

// In the order of adding; a name may come twice.
struct TrackedParameters {
  using List = std::vector<std::pair<std::string, std::string>>;

  List callback;
  List partner;
};

struct TrackedRevenue {
  double amount = 0;
  std::optional<std::string> currency;
};

struct TrackedEvent {
  std::string token;
  std::optional<TrackedRevenue> revenue;
  std::optional<std::string> transactionId;
  std::optional<std::string> callbackId;
  TrackedParameters parameters;
};

struct TrackedAdRevenue {
  std::string source;
  std::optional<TrackedRevenue> revenue;
  std::optional<std::int32_t> impressions;
  std::optional<std::string> network;
  std::optional<std::string> unit;
  std::optional<std::string> placement;
  TrackedParameters parameters;
};

struct TrackedAppStoreSubscription {
  std::string price;
  std::string currency;
  std::string transactionId;
  std::string receipt;
  std::optional<std::string> transactionDate;
  std::optional<std::string> salesRegion;
  TrackedParameters parameters;
};

struct TrackedPlayStoreSubscription {
  std::string price;
  std::string currency;
  std::string sku;
  std::string orderId;
  std::string signature;
  std::string purchaseToken;
  std::optional<std::string> purchaseTime;
  TrackedParameters parameters;
};

struct TrackedSharing {
  struct Option {
    std::string partner;
    std::string name;
    std::string value;
  };

  bool isEnabled = false;
  std::vector<Option> options;
};

}  // namespace Engine
