/*
 * Plays the Java side by matching class and method names, and keeps a bounded record of the calls.
 * `Answer` records first, then serves the clock or asks `AnswerAsFacade`, and raises a `JavaError`
 * when neither knows the method. Settings are looked up in the device profile at each call through
 * `Configured`, with a default for whatever is absent. The mutex guards the record alone, not the
 * answers.
 */
#include "engine/device/java_stand_in.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <mutex>

#include "engine/device/application.h"
#include "engine/device/device_profile.h"
#include "engine/device/handheld.h"
#include "engine/reflect/codec.h"

namespace Engine::JavaStandIn {
namespace {

constexpr std::string_view FacadeClass = "com.veltrano.framework.KQNativeFacade";
constexpr std::string_view ClockClass = "android.os.SystemClock";

// A game may ask for the uptime in every frame.
constexpr std::size_t MaxRecordedCalls = 256;

constinit std::mutex s_mutex;
[[clang::no_destroy]] std::deque<std::string> s_calls;

// Visiting a `JavaValue` picks the overload by the type held, and an array goes through `Join`
// back to these overloads for its items.
struct Printer {
  std::string operator()(std::monostate) const { return "null"; }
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
    // Empty text marks the first item. That works because no item prints as nothing: null gives
    // `null`, and an empty string still gives its quotes.
    for (const T& item : items) text += (text.empty() ? "" : ", ") + (*this)(item);
    return text;
  }
};

void Record(std::string_view method, const std::vector<JavaValue>& arguments) {
  const std::scoped_lock lock(s_mutex);
  // At the bound the oldest call makes room, so the 257th call since the last take drops the
  // first.
  if (s_calls.size() == MaxRecordedCalls) s_calls.pop_front();
  s_calls.push_back(fmt::format("{}({})", method, Printer().Join(arguments)));
}

template <class T>
T Configured(std::string_view key, T value = {}) {
  // Either the `native` node or the key in it may be missing; both cases leave `value` at the
  // caller's default.
  const DataNode* native = Device::Profile().services.Find("native");
  if (const DataNode* node = native ? native->Find(key) : nullptr) {
    ReadingFrom("the device profile", [&] { value = Decode<T>(*node); });
  }
  return value;
}

std::optional<JavaValue> AnswerAsFacade(std::string_view method,
                                        const std::vector<JavaValue>& arguments) {
  const auto* text = arguments.size() == 1 ? std::get_if<std::string>(&arguments[0]) : nullptr;
  if (method == "isAppInstalled" && text) {
    return std::ranges::count(Configured<std::vector<std::string>>("installedApps"), *text) > 0;
  }
  // The default also sets the type to decode, here `bool`. A profile that doesn't mention the key
  // reports notifications as enabled.
  if (method == "isNotificationsEnabled") return Configured("notificationsEnabled", true);
  if (method == "getDeepLinkURL") return Configured<std::string>("deepLinkURL");
  if (method == "getTextFromClipboard") return Handheld::CopyBuffer();
  if (method == "getAndroidVersion") {
    // The result is a 32-bit number, so a caller has to ask for `std::int32_t`. "13.0" gives 13.
    return ParseNumber<std::int32_t>(Split(Device::Profile().systemVersion, '.')[0]).value_or(0);
  }

  if (method == "copyTextToClipboard" && text) {
    Handheld::SetCopyBuffer(*text);
  } else if (method == "vibrate") {
    // The arguments are ignored: a whole pattern counts as one vibration.
    Handheld::Vibrate();
  } else if (method == "terminateApp") {
    Application::Quit();
  } else if (method != "openAppSettings" && method != "gotoPlayStore") {
    // Reached by unknown names, and by `copyTextToClipboard` or `isAppInstalled` without exactly
    // one string argument.
    return std::nullopt;
  }
  return JavaValue();
}

}  // namespace

JavaValue Answer(std::string_view className, std::string_view method,
                 const std::vector<JavaValue>& arguments) {
  Record(method, arguments);
  if (className == ClockClass && method == "elapsedRealtime") {
    using namespace std::chrono;
    // A steady clock doesn't go back when the system time is changed, so differences between two
    // answers are usable as durations.
    return std::int64_t{floor<milliseconds>(steady_clock::now().time_since_epoch()).count()};
  }
  if (className == FacadeClass) {
    if (auto answer = AnswerAsFacade(method, arguments)) return *answer;
  }
  Raise(JavaError, "{} has no such static method {}", className, method);
}

std::vector<std::string> TakeCalls() {
  const std::scoped_lock lock(s_mutex);
  // Copied out and emptied under one lock, so a call recorded meanwhile by another thread lands in
  // this batch or the next, never in both.
  const auto calls = std::exchange(s_calls, {});
  return {calls.begin(), calls.end()};
}

}  // namespace Engine::JavaStandIn
