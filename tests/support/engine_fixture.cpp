/*
 * Opens the engine for a test and closes it again, catching console lines by severity through a
 * listener. The listener goes in before anything is loaded and comes out after the application
 * closes, so lines from both ends are kept for the closing check on errors. The loose functions
 * measure a piece of work by its error, memory or growth.
 */
#include "tests/support/engine_fixture.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include <sys/resource.h>

#include "engine/async/frame_loop.h"
#include "engine/async/task.h"
#include "engine/device/application.h"
#include "engine/device/preferences.h"
#include "engine/engine_module.h"
#include "engine/reflect/modules.h"

namespace Testing {

std::string ErrorFrom(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    return fmt::format("{}: {}", KindOf(error), error.what());
  }
  return "";
}

long PeakKibibytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Taking the faster run discards a delay from elsewhere: runs of 3 and 2 ms, then of 21 and 20 ms
// for ten times the count, give 20 / 2 = 10.
double TenfoldGrowth(const std::function<void(int count)>& work, int count) {
  const auto best = [&work](int n) {
    std::chrono::duration<double> fastest{1e9};
    for (int run = 0; run < 2; ++run) {
      const auto start = std::chrono::steady_clock::now();
      work(n);
      fastest = std::min<std::chrono::duration<double>>(fastest,
                                                        std::chrono::steady_clock::now() - start);
    }
    return fastest.count();
  };
  const double few = best(count);
  return best(10 * count) / few;
}

void EngineTest::FillPreferences(std::string_view key, std::size_t room) {
  std::size_t low = 0, high = Preferences::MaxFileSize;
  while (low < high) {
    // Rounds up so that the search ends: with 4 and 5 left it tries 5, where rounding down would
    // try 4 for ever.
    const std::size_t size = (low + high + 1) / 2;
    if (Preferences::StoreString(key, std::string(size, 'a'))) {
      low = size;
    } else {
      high = size - 1;
    }
  }
  // The last size tried may have been refused or differ from the result, so the value is stored
  // once more. `room` must not exceed `low`, as the subtraction is unsigned.
  Preferences::StoreString(key, std::string(low - room, 'a'));
  TakeWarnings();
}

EngineTest::EngineTest() {
  _listener = Console::AddListener([this](Console::Severity severity, std::string_view line) {
    const std::scoped_lock lock(_mutex);
    _lines[static_cast<int>(severity)].append(line).append("\n");
  });
  Modules::Load("engine", &DeclareEngine);
  Application::Open(folder.Path("package"), folder.Path("data"));
  TaskScheduler::Attach();
}

void EngineTest::TearDown() {
  Application::Close();
  Console::RemoveListener(_listener);
  EXPECT_EQ(TakeErrors(), "");
}

void EngineTest::Step(int frames, double seconds) {
  while (frames-- > 0) FrameLoop::Step(seconds);
}

bool EngineTest::StepUntil(const std::function<bool()>& condition, double realSeconds) {
  const double end = Time::RealTime() + realSeconds;
  // The condition comes before the clock, so one that already holds succeeds without a frame.
  while (!condition()) {
    if (Time::RealTime() > end) return false;
    Step();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

std::string EngineTest::Take(Console::Severity severity) {
  const std::scoped_lock lock(_mutex);
  return std::exchange(_lines[static_cast<int>(severity)], {});
}

}  // namespace Testing
