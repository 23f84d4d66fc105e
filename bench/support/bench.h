// What every benchmark program is made of. Each defines `RunBenchmarks`, which `main` calls with
// the engine open on an empty package.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include <benchmark/benchmark.h>

#include "tests/support/temp_folder.h"

namespace Bench {

// `folder` holds "package" and "data".
void RunBenchmarks(const Testing::TempFolder& folder);

// The wall-clock seconds that one call of `work` takes: the best of several timed series.
double SecondsPerCall(const std::function<void()>& work);

// How often `work` calls `operator new`, on any thread.
std::size_t CountAllocations(const std::function<void()>& work);

// One line of the report: a figure, and whether it is within its target.
void ReportAtMost(std::string_view what, double figure, double target, std::string_view unit = "x");
void ReportAtLeast(std::string_view what, double figure, double target,
                   std::string_view unit = "x");

// Times both in turns, and reports ours / reference.
void Compare(std::string_view what, const std::function<void()>& ours,
             const std::function<void()>& reference, double atMost);

}  // namespace Bench
