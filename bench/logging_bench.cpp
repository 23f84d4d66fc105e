// A log call below the level, against building the text that it would have logged.
#include "bench/support/bench.h"
#include "engine/core/console.h"
#include "framework/kernel/logging/kq_logger.h"

namespace {

using namespace DODuzuvozav;

constexpr int Calls = 1000;

// With constinit the logger is initialized at compile time, and no start-up code runs for it.
constinit ClassLogger s_logger("Bench");

}  // namespace

void Bench::RunBenchmarks(const Testing::TempFolder&) {
  Console::SetEnabled(false);
  KQLogger::SetLevel(KQLogLevel::WARN);
  // Too long for the buffer inside a std::string, so a stray copy would allocate and be counted.
  const std::string path(64, 'p');
  const auto silent = [&] {
    for (int i = 0; i < Calls; ++i) {
      s_logger->Debug("loaded {} in frame {}", path, i);
      s_logger->Info(LogValues("loaded", path, i));
      s_logger->Info([&] { return "loaded " + path; });
    }
  };
  const auto building = [&] {
    for (int i = 0; i < Calls; ++i) {
      benchmark::DoNotOptimize(fmt::format("loaded {} in frame {}", path, i));
    }
  };

  // The first round runs uncounted, so that anything set up once is left out.
  silent();
  ReportAtMost("log calls below the level", CountAllocations(silent), 0, " allocations");
  // Each round makes three silent calls for one text built, so the limit covers all three
  // together.
  Compare("three log calls below the level / building one text", silent, building, 0.2);
}
