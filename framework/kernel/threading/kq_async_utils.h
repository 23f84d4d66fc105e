// Knows the main thread, and gets work onto it.
#pragma once

#include <atomic>
#include <climits>
#include <functional>

#include "engine/async/threads.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav::KQAsyncUtils {

// The kernel's start-up records it.
inline std::atomic<int> MainThreadID = INT_MAX;

inline bool IsInMainThread() { return CurrentThreadId() == MainThreadID; }

// Runs `action` now when on the main thread; otherwise queues it on the `ThreadLoom`.
void RunInMainThread(std::function<void()> action);

}  // namespace DODuzuvozav::KQAsyncUtils
