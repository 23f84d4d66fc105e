/*
 * Answers static Java calls by comparing class and method names. `Answer` logs the call, serves
 * the clock itself and hands the facade's methods to `AnswerAsFacade`, whose empty optional ends
 * in a `JavaError`. Queries read the profile, the configured answers or the copy buffer; commands
 * act on `Handheld` or `Application`, or do nothing.
 */
#include "engine/device/java/java_stand_in.h"

#include <algorithm>
#include <chrono>

#include "engine/core/text.h"
#include "engine/device/application.h"
#include "engine/device/call_log.h"
#include "engine/device/device_profile.h"
#include "engine/device/handheld.h"
#include "engine/services/stand_ins/answers.h"

namespace Engine::JavaStandIn {
namespace {

constexpr std::string_view FacadeClass = "com.veltrano.framework.KQNativeFacade";
constexpr std::string_view ClockClass = "android.os.SystemClock";

[[clang::no_destroy]] CallLog s_calls;

struct Printer {
  std::string operator()(std::monostate) const { return "null"; }
  // An exact match that wins over the constrained template below, so a 64-bit 50 prints as `50L`
  // and a 32-bit one as `50`.
  std::string operator()(std::int64_t number) const { return fmt::format("{}L", number); }
  std::string operator()(const std::string& text) const { return fmt::format("\"{}\"", text); }
  std::string operator()(const JavaValue& value) const { return std::visit(*this, value); }
  std::string operator()(std::integral auto plain) const { return fmt::format("{}", plain); }
  template <class T>
  std::string operator()(const std::vector<T>& array) const {
    return fmt::format("[{}]", Join(array));
  }

  template <class T>
  std::string Join(const std::vector<T>& items) const {
    std::string text;
    for (const T& item : items) text += (text.empty() ? "" : ", ") + (*this)(item);
    return text;
  }
};

StandIn::NativeAnswers Answers() { return StandIn::ServiceAnswers::Read().native; }

std::optional<JavaValue> AnswerAsFacade(std::string_view method,
                                        const std::vector<JavaValue>& arguments) {
  // Null unless the one argument is a string; a method that needs the text then counts as unknown.
  const auto* text = arguments.size() == 1 ? std::get_if<std::string>(&arguments[0]) : nullptr;
  if (method == "isAppInstalled" && text) {
    return std::ranges::count(Answers().installedApps, *text) > 0;
  }
  if (method == "isNotificationsEnabled") return Answers().notificationsEnabled;
  if (method == "getDeepLinkURL") return Answers().deepLinkURL;
  if (method == "getTextFromClipboard") return Handheld::CopyBuffer();
  if (method == "getAndroidVersion") {
    // Uses the part before the first dot: "8.1" gives 8, and a part that is no number gives 0.
    return ParseNumber<std::int32_t>(Split(Device::Profile().systemVersion, '.')[0]).value_or(0);
  }

  if (method == "copyTextToClipboard" && text) {
    Handheld::SetCopyBuffer(*text);
  } else if (method == "vibrate") {
    Handheld::Vibrate();
  } else if (method == "terminateApp") {
    Application::Quit();
  } else if (method != "openAppSettings" && method != "gotoPlayStore") {
    return std::nullopt;
  }
  // A void result, unlike the empty optional above, tells `Answer` that the method was known.
  return JavaValue();
}

}  // namespace

JavaValue Answer(std::string_view className, std::string_view method,
                 const std::vector<JavaValue>& arguments) {
  // Logged before the lookup, so a call that ends in an error is recorded too. The class name is
  // left out.
  s_calls.Add(fmt::format("{}({})", method, Printer().Join(arguments)));
  if (className == ClockClass && method == "elapsedRealtime") {
    using namespace std::chrono;
    // Stays 64-bit because `JavaClass::CallStatic` accepts just the exact type held.
    return std::int64_t{floor<milliseconds>(steady_clock::now().time_since_epoch()).count()};
  }
  if (className == FacadeClass) {
    if (auto answer = AnswerAsFacade(method, arguments)) return *answer;
  }
  Raise(JavaError, "{} has no such static method {}", className, method);
}

std::vector<std::string> TakeCalls() { return s_calls.Take(); }

}  // namespace Engine::JavaStandIn
