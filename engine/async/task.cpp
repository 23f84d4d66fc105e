/*
 * Keeps suspended coroutines as jobs and resumes them, either when the `TaskState` they await
 * completes or, for a `Wait`, from a main-thread list that is polled in the routines phase. A job
 * owns its coroutine: running it gives the coroutine up, and dropping its last copy unrun destroys
 * it.
 */
#include "engine/async/task.h"

#include <utility>

#include "engine/async/frame_loop.h"

namespace Engine {
namespace {

class SuspendedTask {
 public:
  explicit SuspendedTask(std::coroutine_handle<> coroutine) : _coroutine(coroutine) {}
  SuspendedTask(const SuspendedTask&) = delete;
  ~SuspendedTask() {
    if (_coroutine) _coroutine.destroy();
  }

  // Gives up ownership first, since a coroutine that finishes destroys its own frame and must not
  // be destroyed again here.
  void Resume() { std::exchange(_coroutine, nullptr).resume(); }

 private:
  std::coroutine_handle<> _coroutine;
};

struct WaitingTask {
  Wait* wait;
  std::function<void()> resume;
};

[[clang::no_destroy]] std::vector<WaitingTask> s_waiting;

// A condition that raises ends its task, rather than raising again in every frame.
bool IsOver(WaitingTask& task) {
  try {
    return task.wait->IsOver();
  } catch (const std::exception& error) {
    ReportUncaught(error);
    const auto dropped = std::exchange(task.resume, nullptr);
    return false;
  }
}

void ResumeWaiting() {
  // By index: a task that is resumed may wait again, which makes the list grow.
  for (std::size_t i = 0, count = s_waiting.size(); i < count; ++i) {
    // The job is moved out before the call, since a task that waits again may reallocate the list.
    if (IsOver(s_waiting[i])) std::exchange(s_waiting[i].resume, nullptr)();
  }
  std::erase_if(s_waiting, [](const WaitingTask& task) { return !task.resume; });
}

}  // namespace

std::function<void()> Resumption(std::coroutine_handle<> coroutine) {
  return [task = std::make_shared<SuspendedTask>(coroutine)] { task->Resume(); };
}

void TaskState::WhenDone(std::function<void()> job) {
  {
    const std::scoped_lock lock(_mutex);
    if (!_done) {
      if (!_abandoned) _waiting.push_back(std::move(job));
      return;
    }
  }
  job();
}

bool TaskState::Park(std::coroutine_handle<> coroutine) {
  std::function<void()> resume;  // Declared first: dropping it must not happen under the lock.
  const std::scoped_lock lock(_mutex);
  if (_done) return false;
  resume = Resumption(coroutine);
  // When abandoned, the job stays in `resume` and destroys the coroutine as this returns; true
  // still tells the caller to remain suspended.
  if (!_abandoned) _waiting.push_back(std::move(resume));
  return true;
}

void TaskState::Complete(std::exception_ptr error) {
  std::vector<std::function<void()>> waiting;
  {
    const std::scoped_lock lock(_mutex);
    // Stored before `_done` is set, because `RethrowError` reads it without the lock.
    _error = std::move(error);
    _done = true;
    waiting.swap(_waiting);
  }
  for (const auto& job : waiting) RunReported(job);
}

void TaskState::Abandon() {
  std::vector<std::function<void()>> dropped;
  const std::scoped_lock lock(_mutex);
  _abandoned = true;
  dropped.swap(_waiting);
}

void TaskScheduler::Attach() {
  static bool s_attached = false;
  if (std::exchange(s_attached, true)) return;
  FrameLoop::On(FramePhase::Posted).Add(&MainThread::RunPosted);
  FrameLoop::On(FramePhase::Routines).Add(&ResumeWaiting);
}

void TaskScheduler::ResumeAfter(Wait& wait, std::coroutine_handle<> coroutine) {
  WaitingTask task{&wait, Resumption(coroutine)};
  if (MainThread::IsCurrent()) {
    s_waiting.push_back(std::move(task));
  } else {
    MainThread::Post([task = std::move(task)] { s_waiting.push_back(task); });
  }
}

void TaskScheduler::DropWaiting() {
  // Destroying a coroutine runs the destructors of its locals, which may add new waits, so this
  // repeats until the list stays empty.
  while (!std::exchange(s_waiting, {}).empty()) {
  }
  MainThread::DropPosted();
}

Task<> Delay(double seconds) { co_await WaitSeconds(seconds); }

}  // namespace Engine
