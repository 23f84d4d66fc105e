// The plugin's settings record. Only `AdjustConfig` is read here; the rest is for the scripts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ordered_map.h"
#include "framework/kernel/settings/kq_setting.h"

namespace DODuzuvozav::Plugin::DZR {

using TextMap = OrderedMap<std::string, std::string>;

struct KQAdjustConfig {
  bool IsEventBuffering = false;
  std::string AppToken;
  // Used only when it has five entries.
  std::vector<std::int64_t> AppSecret;
  std::string LogLevel;
  // Neither is consulted: the environment follows the game settings, and deferred deep links are
  // always launched.
  std::string Environment;
  bool LaunchDeferredDeeplin = false;
  // In seconds.
  double DelayStart = 0;
  bool DeactivateSKAdNetworkHandling = false;
  TextMap EventName2TokenMap;
};

class KQDZRSetting final : public Object, public IKQSetting {
 public:
  std::optional<KQAdjustConfig> AdjustConfig;
  std::optional<std::string> ServerCGI;
  std::optional<std::string> APIToken;
  std::optional<std::string> AppId;
  std::optional<std::string> AppSecret;
  std::optional<std::string> Platform;
  std::optional<std::string> Channel;
  std::optional<std::string> ProtocolType;
  std::optional<TextMap> VrkApiUrl;
  std::optional<TextMap> ReportURL;
};

}  // namespace DODuzuvozav::Plugin::DZR
