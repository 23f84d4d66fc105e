#include "framework/kernel/threading/thread_loom.h"

#include <condition_variable>

#include "engine/async/threads.h"
#include "engine/core/scope_exit.h"

namespace DODuzuvozav {
namespace {

constinit std::mutex s_instanceMutex;
[[clang::no_destroy]] constinit Ref<ThreadLoom> s_instance;

constinit std::mutex s_slotMutex;
[[clang::no_destroy]] std::condition_variable s_slotFreed;
int s_numThreads = 0;

void TakeSlot() {
  std::unique_lock lock(s_slotMutex);
  s_slotFreed.wait(lock, [] { return s_numThreads < ThreadLoom::MaxThreads; });
  ++s_numThreads;
}

void FreeSlot() {
  const std::scoped_lock lock(s_slotMutex);
  --s_numThreads;
  s_slotFreed.notify_one();
}

void RunAction(const ThreadLoom::Action& action) {
  const ScopeExit leave(&FreeSlot);
  try {
    action();
  } catch (const std::exception&) {
    // An action that cares about its failure reports it itself.
  }
}

}  // namespace

Ref<ThreadLoom> ThreadLoom::Instance() {
  const std::scoped_lock lock(s_instanceMutex);
  return s_instance;
}

void ThreadLoom::QueueOnMainThread(Action action, float delay) {
  const Ref<ThreadLoom> instance = Instance();
  ThreadLoom* loom = instance.Get();
  if (!loom) Raise(ErrorKind::InvalidOperation, "there is no ThreadLoom to queue an action on");
  if (delay != 0) {
    const std::scoped_lock lock(loom->_delayedMutex);
    loom->_delayed.push_back({Time::Now() + delay, std::move(action)});
  } else {
    const std::scoped_lock lock(loom->_actionsMutex);
    loom->_actions.push_back(std::move(action));
  }
}

void ThreadLoom::RunAsync(Action action) {
  TakeSlot();
  ThreadPool::Post([action = std::move(action)] { RunAction(action); });
}

void ThreadLoom::OnWake() {
  MainThreadID = CurrentThreadId();
  const std::scoped_lock lock(s_instanceMutex);
  s_instance = this;
}

// The batch of actions is fixed before it runs, so an action that it queues waits for the next
// step. The due entries are taken after it, so that one which it queues already due runs in this.
void ThreadLoom::OnFrame() {
  TakeActions();
  for (const Action& action : _currentActions) RunGuarded(action);
  _currentActions.clear();
  TakeDueEntries();
  for (const DelayedQueueItem& item : _currentDelayed) RunGuarded(item.action);
  _currentDelayed.clear();
}

// What the actions captured may hold script handles. It is released outside the locks.
void ThreadLoom::OnDestroy() {
  std::vector<Action> actions;
  std::vector<DelayedQueueItem> delayed;
  const std::scoped_lock lock(_actionsMutex, _delayedMutex);
  actions.swap(_actions);
  delayed.swap(_delayed);
}

void ThreadLoom::TakeActions() {
  const std::scoped_lock lock(_actionsMutex);
  _currentActions.swap(_actions);
}

void ThreadLoom::TakeDueEntries() {
  const double now = Time::Now();
  const auto isDue = [now](const DelayedQueueItem& item) { return item.time <= now; };
  const std::scoped_lock lock(_delayedMutex);
  for (DelayedQueueItem& item : _delayed) {
    if (isDue(item)) _currentDelayed.push_back(std::move(item));
  }
  std::erase_if(_delayed, isDue);
}

void ThreadLoom::RunGuarded(const Action& action) {
  try {
    action();
  } catch (const std::exception& error) {
    Logger->Error(error);
  }
}

}  // namespace DODuzuvozav
