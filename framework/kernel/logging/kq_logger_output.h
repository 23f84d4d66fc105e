// Sinks: where finished log lines go.
#pragma once

#include <string_view>

#include "engine/core/console.h"
#include "engine/core/object.h"
#include "framework/kernel/logging/kq_log_level.h"

namespace DODuzuvozav {

class IKQLoggerOutput : public Object {
 public:
  // Called on the thread that logs. `context` may be null.
  virtual void Log(KQLogLevel level, std::string_view message, const Object* context) = 0;
};

class KQConsoleLoggerOutput final : public IKQLoggerOutput {
 public:
  void Log(KQLogLevel level, std::string_view message, const Object*) override {
    if (level == KQLogLevel::ERROR) return Console::Error(message);
    if (level == KQLogLevel::WARN) return Console::Warn(message);
    Console::Log(message);
  }
};

}  // namespace DODuzuvozav
