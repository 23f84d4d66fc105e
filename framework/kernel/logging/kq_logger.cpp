/*
 * Builds log lines and hands them to the sinks. Settings other than the level and the paging and
 * trace limits live in an immutable configuration: a change copies it, edits the copy and
 * publishes that, while each line works on the snapshot it took at its start. The text is
 * assembled in pooled buffers, cut into pages on Android when long, and passed to the sinks in
 * order.
 */
#include "framework/kernel/logging/kq_logger.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include <fmt/format.h>

#include "engine/async/threads.h"
#include "engine/core/text.h"
#include "framework/kernel/device/kq_system_info.h"
#include "framework/kernel/logging/log_time_stamp.h"
#include "framework/kernel/pools/kq_pool.h"

namespace DODuzuvozav {
namespace {

constexpr int BuilderCapacity = 8192;
constexpr int MaxIdleBuilders = 100;
constexpr int ShortestPage = 101;

// Replaced as a whole, so a line is built and delivered under one configuration and without a lock.
struct Configuration {
  std::string dateTimeFormat = R"({0:HH\:mm\:ss\.fffzz})";
  std::vector<Ref<IKQLoggerOutput>> outputList{Make<KQConsoleLoggerOutput>()};
  std::vector<std::string> tagFilters;
  bool logThreadIdEnabled = false;
};

// Guards the published configuration and the creation of class loggers. It is not recursive, so
// code that runs under it must not call Current or Change.
constinit std::mutex s_mutex;

// Only under the lock.
std::shared_ptr<const Configuration>& Published() {
  // Made on first use and never destroyed, so logging works during static initialisation and after
  // exit handlers have begun.
  [[clang::no_destroy]] static auto s_published = std::make_shared<const Configuration>();
  return s_published;
}

std::shared_ptr<const Configuration> Current() {
  const std::scoped_lock lock(s_mutex);
  return Published();
}

// The lock spans copy, edit and publication, so two changes at once cannot lose one another. If
// `change` throws, the old configuration stays in place.
void Change(const std::function<void(Configuration&)>& change) {
  const std::scoped_lock lock(s_mutex);
  auto changed = std::make_shared<Configuration>(*Published());
  change(*changed);
  Published() = std::move(changed);
}

struct StringBuilder {
  explicit StringBuilder(int capacity) { text.reserve(capacity); }

  std::string text;
};

IKQPool<StringBuilder>& StringBuilderPool() {
  [[clang::no_destroy]] static KQPool<StringBuilder> s_pool(
      KQConstructorFactory<StringBuilder>().WithArgs(BuilderCapacity), 0, MaxIdleBuilders);
  // Being a static, this sets the processor once, before the first caller receives the pool.
  static auto& s_clearing = s_pool.SetOnRecycleProcessor([](StringBuilder& builder) {
    builder.text.clear();
    return true;
  });
  return s_clearing;
}

// Borrows a buffer for one scope and gives it back even when a sink throws.
class PooledText {
 public:
  ~PooledText() { StringBuilderPool().Recycle(std::move(_builder)); }

  std::string& operator*() const { return _builder->text; }

 private:
  std::unique_ptr<StringBuilder> _builder = StringBuilderPool().Retrive();
};

// A level that a script made up is named by its number.
std::string NameOf(KQLogLevel level, std::string_view KQLogLevelNames::*name) {
  // Scripts can pass numbers outside the table: 9 becomes "9" instead of reading past the end.
  const int number = static_cast<int>(level);
  const bool isNamed = number >= 0 && number < std::ssize(KQLogLevels);
  return isNamed ? std::string(KQLogLevels[number].*name) : std::to_string(number);
}

bool IsBlank(std::string_view text) {
  while (!text.empty()) {
    if (!IsWhiteSpace(TakeCharacter(text))) return false;
  }
  return true;
}

void AppendTag(std::string& line, std::string_view tag) {
  if (!IsBlank(tag)) line.append("[").append(tag).append("]");
}

void AppendError(std::string& line, const std::exception& error) {
  std::string_view trace = TraceOf(error);
  if (KQLogger::IsStackTraceLengthLimited) {
    trace = FirstCharacters(trace, std::max(0, KQLogger::MaxStackTraceLength.load()));
  }
  fmt::format_to(std::back_inserter(line), "\n{}:{}\n{}", KindOf(error), error.what(), trace);
}

// Hands `deliver` the line whole, or page by page.
void Paginate(std::string_view line, const auto& deliver) {
  // Read once, so that a change from another thread cannot alter the page size between the count
  // and the cutting.
  const int pageLength = KQLogger::AndroidPageLength;
  const bool mayPage = KQLogger::IsAndroidPagingEnabled && pageLength >= ShortestPage &&
                       std::ssize(line) > pageLength && KQSystemInfo::IsAndroid();
  // Rounds up: 2000 characters at 900 a page give 1999 / 900 + 1 = 3 pages. The test above
  // compares bytes, so a line with multi-byte characters can pass it and still fit one page, which
  // goes out without a page number.
  const std::size_t pageCount = mayPage ? (CountCharacters(line) - 1) / pageLength + 1 : 1;
  if (pageCount == 1) return deliver(line);

  const PooledText page;
  for (std::size_t number = 1; number <= pageCount; ++number) {
    const std::string_view part = FirstCharacters(line, pageLength);
    line.remove_prefix(part.size());
    (*page).clear();
    fmt::format_to(std::back_inserter(*page), "[{}/{}]{}", number, pageCount, part);
    deliver(*page);
  }
}

}  // namespace

void KQLogger::SetLevel(KQLogLevel level) {
  // Goes straight to the console, past the level test and the sinks.
  Console::Log("Set Log level to ==> " + NameOf(level, &KQLogLevelNames::member));
  s_level = level;
}

Ref<IKQLoggerOutput> KQLogger::DefaultConsoleLoggerOutput() {
  // The list is never empty: it starts with the console sink, and sinks are only appended.
  return Current()->outputList.front();
}

std::vector<Ref<IKQLoggerOutput>> KQLogger::GetLoggerOutputList() { return Current()->outputList; }

void KQLogger::AddLoggerOutput(const Ref<IKQLoggerOutput>& output) {
  // Log calls each listed sink without a null test, so null is refused here.
  if (!output) Raise(ErrorKind::Argument, "there is no sink to add");
  Change([&](Configuration& next) {
    if (std::ranges::count(next.outputList, output) == 0) next.outputList.push_back(output);
  });
}

void KQLogger::SetLogThreadIdEnable(bool enabled) {
  Change([&](Configuration& next) { next.logThreadIdEnabled = enabled; });
}

void KQLogger::RegOnLogLuaSwitch(std::vector<std::string> tags) {
  // Replaces the earlier list; an empty one unmutes everything.
  Change([&](Configuration& next) { next.tagFilters = std::move(tags); });
}

std::string KQLogger::DateTimeFormat() { return Current()->dateTimeFormat; }

void KQLogger::SetDateTimeFormat(std::string format) {
  Change([&](Configuration& next) { next.dateTimeFormat = std::move(format); });
}

Ref<IKQLogger> KQLogger::WithExtraTag(std::string_view tag) {
  // Changes this logger itself, without a lock, and returns it rather than a copy.
  _extraTag = tag;
  return this;
}

Ref<IKQLogger> KQLogger::WithPrefixTag(std::string_view tag) {
  _prefixTag = tag;
  return this;
}

void KQLogger::Log(KQLogLevel level, std::string_view message, LogAttachment with) const {
  const auto configuration = Current();
  // Compares only the main tag, and mutes errors too.
  if (std::ranges::count(configuration->tagFilters, _tag) > 0) return;

  const PooledText pooled;
  std::string& line = *pooled;
  AppendTimeStamp(line, configuration->dateTimeFormat, std::chrono::system_clock::now());
  AppendTag(line, NameOf(level, &KQLogLevelNames::printed));
  if (configuration->logThreadIdEnabled) AppendTag(line, fmt::format("T:{}", CurrentThreadId()));
  // Blank tags leave no brackets. A default ClassLogger line reads: time stamp, then
  // "[Warning][KQ][LocalizationSettings] message".
  AppendTag(line, _prefixTag);
  AppendTag(line, _tag);
  AppendTag(line, _extraTag);
  if (!IsBlank(message)) line.append(" ").append(message);
  if (with.error) AppendError(line, *with.error);

  // No lock is held here, so a sink may change the configuration; the change applies from the next
  // line.
  Paginate(line, [&](std::string_view text) {
    for (const auto& output : configuration->outputList) output->Log(level, text, with.context);
  });
}

const IKQLogger* ClassLogger::Create() const {
  [[clang::no_destroy]] static std::vector<Ref<IKQLogger>> s_created;
  const std::scoped_lock lock(s_mutex);
  // Tested again under the lock, since two threads may both have found it null. The vector keeps
  // the logger alive behind the raw pointer.
  if (!_logger) {
    _logger = s_created.emplace_back(KQLogger::GetLogger(_tag)->WithPrefixTag(_prefix)).Get();
  }
  return _logger;
}

}  // namespace DODuzuvozav
