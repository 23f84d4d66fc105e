/*
 * Times work, counts its allocations and prints the figures against targets, and holds the `main`
 * that benchmark programs share. `main` opens the engine on a temporary folder, hands the folder
 * to `RunBenchmarks` and returns the application's exit status; a missed target changes the
 * printed line, not that status. A timed series is a Google Benchmark run of its own, whose
 * reporter prints nothing and keeps the seconds per iteration. Allocations are counted in a
 * replaced global `operator new`, which looks at a flag that `CountAllocations` raises around the
 * work.
 */
#include "bench/support/bench.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>

#include "engine/async/task.h"
#include "engine/device/application.h"
#include "engine/engine_module.h"
#include "engine/reflect/modules.h"

namespace {

// Atomic, as is the counter, because other threads may allocate while the flag changes.
std::atomic<bool> s_counting = false;
std::atomic<std::size_t> s_allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
  if (s_counting.load(std::memory_order_relaxed)) ++s_allocations;
  if (void* memory = std::malloc(size)) return memory;
  throw std::bad_alloc();
}

// Both forms of delete must match the `std::malloc` above; the library's own might return the
// memory to a different heap.
void operator delete(void* memory) noexcept { std::free(memory); }

void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace Bench {
namespace {

constexpr int Series = 7;
constexpr double SeriesSeconds = 0.05;
constexpr double Never = std::numeric_limits<double>::infinity();

class LastTime final : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    // The accumulated time covers the whole run, so 0.05 s over 1,000 iterations gives 50
    // microseconds a call.
    seconds = runs.back().real_accumulated_time / static_cast<double>(runs.back().iterations);
  }

  double seconds = Never;
};

// Clearing at the end matters: a benchmark left registered would run again with the next series,
// through a reference to `work` that may be gone by then.
double TimeOneSeries(const std::function<void()>& work) {
  benchmark::RegisterBenchmark("series",
                               [&work](benchmark::State& state) {
                                 while (state.KeepRunning()) work();
                               })
      ->UseRealTime()
      ->MinTime(SeriesSeconds);
  LastTime reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::ClearRegisteredBenchmarks();
  return reporter.seconds;
}

void Report(std::string_view what, double figure, std::string_view bound, double target,
            std::string_view unit, bool met) {
  fmt::print("{:<68} {:>8.2f}{:<5} target {} {:g}{}{}\n", what, figure, unit, bound, target, unit,
             met ? "" : "  MISSED");
  std::fflush(stdout);
}

}  // namespace

double SecondsPerCall(const std::function<void()>& work) {
  double best = Never;
  // Interference from the rest of the machine adds time, so the smallest result lies nearest to
  // the cost of the work itself.
  for (int i = 0; i < Series; ++i) best = std::min(best, TimeOneSeries(work));
  return best;
}

std::size_t CountAllocations(const std::function<void()>& work) {
  s_allocations = 0;
  s_counting = true;
  work();
  s_counting = false;
  return s_allocations;
}

void ReportAtMost(std::string_view what, double figure, double target, std::string_view unit) {
  Report(what, figure, "at most", target, unit, figure <= target);
}

void ReportAtLeast(std::string_view what, double figure, double target, std::string_view unit) {
  Report(what, figure, "at least", target, unit, figure >= target);
}

void Compare(std::string_view what, const std::function<void()>& ours,
             const std::function<void()>& reference, double atMost) {
  double oursBest = Never;
  double referenceBest = Never;
  // The two take turns so that a slow spell of the machine falls on both, not on one side of the
  // ratio.
  for (int i = 0; i < Series; ++i) {
    oursBest = std::min(oursBest, TimeOneSeries(ours));
    referenceBest = std::min(referenceBest, TimeOneSeries(reference));
  }
  ReportAtMost(what, oursBest / referenceBest, atMost);
}

}  // namespace Bench

int main(int argc, char** argv) {
  using namespace Engine;
  benchmark::Initialize(&argc, argv);
  // Declared before the engine opens, so it is destroyed after `Application::Close`, when the
  // engine no longer needs its paths.
  const Testing::TempFolder folder;
  Modules::Load("engine", &DeclareEngine);
  Application::Open(folder.Path("package"), folder.Path("data"));
  TaskScheduler::Attach();
  Bench::RunBenchmarks(folder);
  Application::Close();
  return Application::ExitStatus();
}
