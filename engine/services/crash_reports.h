// What a crash-report SDK must offer. It is called on the main thread.
#pragma once

#include <string>

#include "engine/core/console.h"

namespace Engine {

class CrashReportService {
 public:
  static CrashReportService& Instance();

  // These come before `Initialize`.
  virtual void EnableDebugMode() = 0;
  virtual void SetDefaults(const std::string& channel, const std::string& version,
                           const std::string& user, int startDelay) = 0;
  // Console lines of this severity and above are reported, as are uncaught errors.
  virtual void SetReportThreshold(Console::Severity severity) = 0;
  virtual void SetServerUrl(const std::string& url) = 0;

  virtual void Initialize(const std::string& appId) = 0;
  virtual void SetUserId(const std::string& id) = 0;

 protected:
  ~CrashReportService() = default;
};

}  // namespace Engine
