// Keeps the work that waits for the disk, or takes long, out of the frame.
#pragma once

#include <type_traits>

#include "engine/async/task.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav {

// Runs `work` on the thread pool, to its end even if whoever awaits it is stopped: it must own all
// that it uses.
template <class Work>
Task<std::invoke_result_t<Work>> InBackground(Work work) {
  co_await ToThreadPool();
  co_return work();
}

}  // namespace DODuzuvozav
