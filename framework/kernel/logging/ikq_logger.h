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
#include <type_traits>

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

// A message without values: a text, an error to print after its own text, or a function that makes
// the text. It refers to what it was made from, so it serves only the call that it is given to.
class LogText {
 public:
  template <class Text>
    requires std::convertible_to<const Text&, std::string_view>
  LogText(const Text& text) : _text(text) {}
  LogText(const std::exception& error) : _error(&error) {}
  template <std::invocable Make>
  LogText(const Make& make) : _make(&Made<Make>), _source(&make) {}

 private:
  friend class IKQLogger;

  template <class Make>
  static std::string Made(const void* source) {
    const Make& make = *static_cast<const Make*>(source);
    if constexpr (requires { make.target_type(); }) {
      if (!make) return "";
    }
    return std::string(make());
  }

  std::string_view _text;
  const std::exception* _error = nullptr;
  std::string (*_make)(const void*) = nullptr;
  const void* _source = nullptr;
};

template <class... Values>
concept LogAttached = sizeof...(Values) == 1 && (!LogValue<Values> && ...);

// What a call takes before its values: a message alone, a text before what goes with it, or the
// format of the values, which is checked where the call is compiled.
template <class... Values>
using LogMessage = std::conditional_t<sizeof...(Values) == 0, LogText,
                                      std::conditional_t<LogAttached<Values...>, std::string_view,
                                                         fmt::format_string<const Values&...>>>;

class IKQLogger : public Object {
 public:
  // For the logger's owner, before it is used.
  virtual Ref<IKQLogger> WithExtraTag(std::string_view tag) = 0;
  virtual Ref<IKQLogger> WithPrefixTag(std::string_view tag) = 0;
  virtual Ref<IKQLogger> WithPrefixKQTag() = 0;

  // The forms above, told apart by the values that follow the message.
  template <class... Values>
  void Debug(LogMessage<Values...> message, const Values&... values) const {
    Write(KQLogLevel::DEBUG, message, values...);
  }
  template <class... Values>
  void Info(LogMessage<Values...> message, const Values&... values) const {
    Write(KQLogLevel::INFO, message, values...);
  }
  template <class... Values>
  void Event(LogMessage<Values...> message, const Values&... values) const {
    Write(KQLogLevel::EVENT, message, values...);
  }
  template <class... Values>
  void Warn(LogMessage<Values...> message, const Values&... values) const {
    Write(KQLogLevel::WARN, message, values...);
  }
  template <class... Values>
  void Error(LogMessage<Values...> message, const Values&... values) const {
    Write(KQLogLevel::ERROR, message, values...);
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
  template <class... Values>
  void Write(KQLogLevel level, const LogMessage<Values...>& message,
             const Values&... values) const {
    if (!IsOn(level)) return;
    if constexpr (sizeof...(Values) == 0) {
      LogMade(level, message);
    } else if constexpr (LogAttached<Values...>) {
      Log(level, message, values...);
    } else {
      LogFormatted(level, message, fmt::make_format_args(values...));
    }
  }

  void LogMade(KQLogLevel level, const LogText& message) const;
  void LogFormatted(KQLogLevel level, fmt::string_view format, fmt::format_args args) const;
};

}  // namespace DODuzuvozav
