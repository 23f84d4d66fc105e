// The logger, and what all loggers share: the level, the muted tags, the line format and the sinks.
#pragma once

#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/type_info.h"
#include "framework/kernel/logging/ikq_logger.h"
#include "framework/kernel/logging/kq_logger_output.h"

namespace DODuzuvozav {

class KQLogger final : public IKQLogger {
 public:
  class Installer;

  static constexpr std::string_view KQ_TAG = "KQ";

  // Every call makes a new logger.
  static Ref<IKQLogger> GetLogger(std::string_view tag) { return Make<KQLogger>(tag); }
  static Ref<IKQLogger> GetLogger(const Object& object) { return GetLogger(object.GetType().name); }
  template <class T>
  static Ref<IKQLogger> GetLogger() {
    return GetLogger(TypeOf<T>().name);
  }

  static KQLogLevel GetLevel() { return s_level; }
  static void SetLevel(KQLogLevel level);

  static Ref<IKQLoggerOutput> DefaultConsoleLoggerOutput();
  // The sinks at this moment, in the order of adding.
  static std::vector<Ref<IKQLoggerOutput>> GetLoggerOutputList();
  // A sink that is listed already is not added again.
  static void AddLoggerOutput(const Ref<IKQLoggerOutput>& output);

  static void SetLogThreadIdEnable(bool enabled);
  // Mutes the loggers with exactly these tags, and no others.
  static void RegOnLogLuaSwitch(std::vector<std::string> tags);

  // The time stamp that opens a line. Inside "{0:" and "}", HH, mm, ss and fff are the UTC time, zz
  // is the local offset in hours, and a backslash makes the next character literal.
  static std::string DateTimeFormat();
  static void SetDateTimeFormat(std::string format);

  static inline std::atomic<bool> IsStackTraceLengthLimited = true;
  static inline std::atomic<int> MaxStackTraceLength = 4096;
  // The system log of Android cuts long lines, so they are handed over in pages.
  static inline std::atomic<bool> IsAndroidPagingEnabled = true;
  static inline std::atomic<int> AndroidPageLength = 900;

  explicit KQLogger(std::string_view tag) : _tag(tag) {}

  const std::string& Tag() const { return _tag; }

  Ref<IKQLogger> WithExtraTag(std::string_view tag) override;
  Ref<IKQLogger> WithPrefixTag(std::string_view tag) override;
  Ref<IKQLogger> WithPrefixKQTag() override { return WithPrefixTag(KQ_TAG); }
  void setLogLevel(KQLogLevel level) const override { SetLevel(level); }

 private:
  void Log(KQLogLevel level, std::string_view message, LogAttachment with) const override;

  std::string _tag;
  std::string _extraTag;
  std::string _prefixTag;
};

// The logger of a class: `constinit ClassLogger s_logger("AudioPlayer");`. It has no constructor or
// destructor to run, so it serves from before `main` until after it. The tags must be literals.
class ClassLogger {
 public:
  static constexpr std::string_view NoPrefix = "";

  constexpr explicit ClassLogger(std::string_view tag, std::string_view prefix = KQLogger::KQ_TAG)
      : _tag(tag), _prefix(prefix) {}

  const IKQLogger* operator->() const {
    const IKQLogger* logger = _logger.load(std::memory_order_acquire);
    return logger ? logger : Create();
  }
  const IKQLogger& operator*() const { return *operator->(); }

 private:
  const IKQLogger* Create() const;

  std::string_view _tag;
  std::string_view _prefix;
  mutable std::atomic<const IKQLogger*> _logger = nullptr;
};

}  // namespace DODuzuvozav
