// What an analytics SDK must offer. It is called on the main thread, and may answer on any.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Engine {

struct AnalyticsParameter {
  std::string name;
  std::variant<std::int64_t, double, std::string> value;
};

class AnalyticsService {
 public:
  using OnChecked = std::function<void(bool isAvailable, const std::string& statusName)>;

  static AnalyticsService& Instance();

  // Also mends what it can. The others are called only after it has succeeded.
  virtual void CheckDependencies(OnChecked onChecked) = 0;

  // None clears the value.
  virtual void SetUserId(const std::optional<std::string>& id) = 0;
  virtual void SetUserProperty(const std::string& name,
                               const std::optional<std::string>& value) = 0;
  virtual void LogEvent(const std::string& name,
                        const std::vector<AnalyticsParameter>& parameters) = 0;

 protected:
  ~AnalyticsService() = default;
};

}  // namespace Engine
