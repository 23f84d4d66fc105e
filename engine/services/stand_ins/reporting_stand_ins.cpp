#include "engine/services/analytics.h"
#include "engine/services/crash_reports.h"
#include "engine/services/stand_ins/stand_in.h"

namespace Engine {
namespace {

using namespace StandIn;

// The form shows the type: 5L, 5, "5".
struct Printer {
  std::string operator()(std::int64_t number) const { return fmt::format("{}L", number); }
  std::string operator()(double number) const { return fmt::format("{}", number); }
  std::string operator()(const std::string& text) const { return fmt::format("\"{}\"", text); }
};

class AnalyticsStandIn final : public AnalyticsService {
  void CheckDependencies(OnChecked onChecked) override {
    Record("analytics.CheckDependencies()");
    const auto [delay, status] = ServiceAnswers::Read().analytics;
    AnswerOnWorker(delay, std::bind_front(std::move(onChecked),
                                          status == AnalyticsAnswers::Available, status));
  }

  void SetUserId(const std::optional<std::string>& id) override {
    Record("analytics.SetUserId({})", TextOf(id));
  }

  void SetUserProperty(const std::string& name, const std::optional<std::string>& value) override {
    Record("analytics.SetUserProperty({}, {})", name, TextOf(value));
  }

  void LogEvent(const std::string& name,
                const std::vector<AnalyticsParameter>& parameters) override {
    std::string text = name;
    for (const auto& [key, value] : parameters) {
      text += fmt::format(", {}={}", key, std::visit(Printer(), value));
    }
    Record("analytics.LogEvent({})", text);
  }
};

class CrashReportStandIn final : public CrashReportService {
  void EnableDebugMode() override { Record("crashes.EnableDebugMode()"); }

  void SetDefaults(const std::string& channel, const std::string& version, const std::string& user,
                   int startDelay) override {
    Record("crashes.SetDefaults({}, {}, {}, {})", channel, version, user, startDelay);
  }

  void SetReportThreshold(Console::Severity severity) override {
    constexpr const char* Names[] = {"Plain", "Warning", "Error"};
    Record("crashes.SetReportThreshold({})", Names[static_cast<int>(severity)]);
  }

  void SetServerUrl(const std::string& url) override { Record("crashes.SetServerUrl({})", url); }
  void Initialize(const std::string& appId) override { Record("crashes.Initialize({})", appId); }
  void SetUserId(const std::string& id) override { Record("crashes.SetUserId({})", id); }
};

}  // namespace

AnalyticsService& AnalyticsService::Instance() {
  static AnalyticsStandIn s_instance;
  return s_instance;
}

CrashReportService& CrashReportService::Instance() {
  static CrashReportStandIn s_instance;
  return s_instance;
}

}  // namespace Engine
