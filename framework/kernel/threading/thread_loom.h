// Runs, in its frame step, the actions that any thread queued for the main thread. Its queues
// survive an in-place restart.
#pragma once

#include <atomic>
#include <climits>
#include <functional>
#include <mutex>
#include <vector>

#include "framework/kernel/hosting/kq_component.h"

namespace DODuzuvozav {

class ThreadLoom final : public KQComponent {
 public:
  using Action = std::function<void()>;

  static constexpr int MaxThreads = 8;
  static inline std::atomic<int> MainThreadID = INT_MIN;

  // Empty until the component has woken.
  static Ref<ThreadLoom> Instance();

  // Any thread may call this once the component has woken. `delay` is in seconds of game time. An
  // error from the action is logged.
  static void QueueOnMainThread(Action action, float delay = 0);

  // Runs `action` on the thread pool, and drops an error from it. Blocks the caller for as long as
  // `MaxThreads` such actions are running.
  static void RunAsync(Action action);

 private:
  struct DelayedQueueItem {
    double time;
    Action action;
  };

  void OnWake() override;
  void OnFrame() override;
  void OnDestroy() override;

  void TakeActions();
  void TakeDueEntries();
  void RunGuarded(const Action& action);

  std::mutex _actionsMutex;
  std::vector<Action> _actions;
  std::mutex _delayedMutex;
  std::vector<DelayedQueueItem> _delayed;
  std::vector<Action> _currentActions;
  std::vector<DelayedQueueItem> _currentDelayed;
};

}  // namespace DODuzuvozav
