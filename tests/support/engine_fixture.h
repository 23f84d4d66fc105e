// The engine, open on an empty package and an empty data folder, with the test driving the frames.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/console.h"
#include "engine/core/object.h"
#include "tests/support/temp_folder.h"

namespace Testing {

using namespace Engine;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// "Kind: message" of what `action` raises; empty when it raises nothing.
std::string ErrorFrom(const std::function<void()>& action);

// The most that this process has held at once, in KiB.
long PeakKibibytes();

// How many times longer `work(10 * count)` takes than `work(count)`, each at the best of two runs:
// about 10 for work that grows in step with its count.
double TenfoldGrowth(const std::function<void(int count)>& work, int count);

// A test fails if the console has an error at its end that it has not taken with `TakeErrors`.
class EngineTest : public ::testing::Test {
 protected:
  static constexpr double FrameSeconds = 1.0 / 60;

  EngineTest();
  void TearDown() override;

  void Step(int frames = 1, double seconds = FrameSeconds);
  // Steps until `condition` holds, for work on other threads; false when the time runs out first.
  [[nodiscard]] bool StepUntil(const std::function<bool()>& condition, double realSeconds = 30);

  // The console's lines of each severity since they were last taken, joined by line feeds.
  std::string TakeOutput() { return Take(Console::Severity::Plain); }
  std::string TakeWarnings() { return Take(Console::Severity::Warning); }
  std::string TakeErrors() { return Take(Console::Severity::Error); }

  // Gives `key` the longest value that leaves `room` bytes of the preferences, below the largest
  // file that is read, as the framework's own keys could. Takes the warnings of the search.
  void FillPreferences(std::string_view key, std::size_t room = 0);

  // Holds "package" and "data".
  TempFolder folder;

 private:
  std::string Take(Console::Severity severity);

  std::mutex _mutex;
  std::string _lines[3];
  ListenerId _listener = 0;
};

}  // namespace Testing
