// The logger contract. Any thread may log. Each level takes any of:
//
//   Info("text")                      Info(error)
//   Info("{} of {}", done, total)     Info("text", error)
//   Info([&] { return Dump(); })      Info("text", object)
//   Info(LogValues("size:", size))
//
// Below the global level nothing is formatted, joined or called.
#pragma once

#include <atomic>
#include <concepts>
#include <exception>
#include <string>
#include <string_view>

#include <fmt/core.h>

#include "engine/core/object.h"
#include "framework/kernel/logging/kq_log_level.h"

namespace DODuzuvozav {

// What goes with a message: an error to print after it, or an object for the sinks.
struct LogAttachment {
  LogAttachment() = default;
  LogAttachment(const std::exception& error) : error(&error) {}
  LogAttachment(const Object& context) : context(&context) {}
  LogAttachment(const Handle& context) : context(context.Identity()) {}

  const std::exception* error = nullptr;
  const Object* context = nullptr;
};

template <class T>
concept LogValue = !std::convertible_to<const T&, LogAttachment>;

// The values' texts, with a blank before each unless nothing precedes it.
std::string GenerateLogMsg(const auto&... values) {
  std::string text;
  ((text += fmt::format("{}{}", text.empty() ? "" : " ", values)), ...);
  return text;
}

// A message that joins `values` once it is wanted. It refers to them, so pass it on at once.
auto LogValues(const auto&... values) {
  return [&values...] { return GenerateLogMsg(values...); };
}

class IKQLogger : public Object {
 public:
  // For the logger's owner, before it is used.
  virtual Ref<IKQLogger> WithExtraTag(std::string_view tag) = 0;
  virtual Ref<IKQLogger> WithPrefixTag(std::string_view tag) = 0;
  virtual Ref<IKQLogger> WithPrefixKQTag() = 0;

  void Debug(const auto& message) const { Write(KQLogLevel::DEBUG, message); }
  void Debug(std::string_view text, LogAttachment with) const {
    Write(KQLogLevel::DEBUG, text, with);
  }
  template <LogValue First, class... Rest>
  void Debug(fmt::format_string<const First&, const Rest&...> format, const First& first,
             const Rest&... rest) const {
    if (canLogDebug())
      LogFormatted(KQLogLevel::DEBUG, format, fmt::make_format_args(first, rest...));
  }

  void Info(const auto& message) const { Write(KQLogLevel::INFO, message); }
  void Info(std::string_view text, LogAttachment with) const {
    Write(KQLogLevel::INFO, text, with);
  }
  template <LogValue First, class... Rest>
  void Info(fmt::format_string<const First&, const Rest&...> format, const First& first,
            const Rest&... rest) const {
    if (canLogInfo()) LogFormatted(KQLogLevel::INFO, format, fmt::make_format_args(first, rest...));
  }

  void Event(const auto& message) const { Write(KQLogLevel::EVENT, message); }
  void Event(std::string_view text, LogAttachment with) const {
    Write(KQLogLevel::EVENT, text, with);
  }
  template <LogValue First, class... Rest>
  void Event(fmt::format_string<const First&, const Rest&...> format, const First& first,
             const Rest&... rest) const {
    if (canLogEvent())
      LogFormatted(KQLogLevel::EVENT, format, fmt::make_format_args(first, rest...));
  }

  void Warn(const auto& message) const { Write(KQLogLevel::WARN, message); }
  void Warn(std::string_view text, LogAttachment with) const {
    Write(KQLogLevel::WARN, text, with);
  }
  template <LogValue First, class... Rest>
  void Warn(fmt::format_string<const First&, const Rest&...> format, const First& first,
            const Rest&... rest) const {
    if (canLogWarn()) LogFormatted(KQLogLevel::WARN, format, fmt::make_format_args(first, rest...));
  }

  void Error(const auto& message) const { Write(KQLogLevel::ERROR, message); }
  void Error(std::string_view text, LogAttachment with) const {
    Write(KQLogLevel::ERROR, text, with);
  }
  template <LogValue First, class... Rest>
  void Error(fmt::format_string<const First&, const Rest&...> format, const First& first,
             const Rest&... rest) const {
    if (canLogError())
      LogFormatted(KQLogLevel::ERROR, format, fmt::make_format_args(first, rest...));
  }

  bool canLogDebug() const { return IsOn(KQLogLevel::DEBUG); }
  bool canLogInfo() const { return IsOn(KQLogLevel::INFO); }
  bool canLogEvent() const { return IsOn(KQLogLevel::EVENT); }
  bool canLogWarn() const { return IsOn(KQLogLevel::WARN); }
  bool canLogError() const { return IsOn(KQLogLevel::ERROR); }

  void doLog(KQLogLevel level, std::string_view text) const { Write(level, text); }
  // Empty for anything but the five levels of a line.
  std::string_view getLevelDesc(KQLogLevel level) const;
  // Sets the level of all loggers.
  virtual void setLogLevel(KQLogLevel level) const = 0;

 protected:
  static bool IsOn(KQLogLevel level) { return level >= s_level.load(std::memory_order_relaxed); }

  virtual void Log(KQLogLevel level, std::string_view message, LogAttachment with) const = 0;

  // Here, so that the test of a level is inlined into the caller.
  static inline std::atomic<KQLogLevel> s_level = KQLogLevel::DEBUG;

 private:
  template <class Message>
  void Write(KQLogLevel level, const Message& message, LogAttachment with = {}) const {
    if (!IsOn(level)) return;
    if constexpr (std::derived_from<Message, std::exception>) {
      Log(level, message.what(), message);
    } else if constexpr (!std::invocable<const Message&>) {
      Log(level, message, with);
    } else if constexpr (requires { message.target_type(); }) {
      Log(level, message ? std::string(message()) : "", with);
    } else {
      Log(level, message(), with);
    }
  }

  void LogFormatted(KQLogLevel level, fmt::string_view format, fmt::format_args args) const;
};

}  // namespace DODuzuvozav
