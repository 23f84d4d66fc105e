/*
 * On the main thread the action has finished when the call returns; elsewhere the caller does not
 * wait for it.
 */
#include "framework/kernel/threading/kq_async_utils.h"

#include "framework/kernel/threading/thread_loom.h"

namespace DODuzuvozav::KQAsyncUtils {

void RunInMainThread(std::function<void()> action) {
  IsInMainThread() ? action() : ThreadLoom::QueueOnMainThread(std::move(action));
}

}  // namespace DODuzuvozav::KQAsyncUtils
