// Tasks: coroutines with a result, which may move between the thread pool and the main thread.
//
// A task starts at once, inside the call, and runs to its end whether or not anyone keeps it.
// Another task that awaits it goes on in the thread that completed it; a routine goes on in its
// usual turn on the main thread. Take arguments by value. A task that can never go on (the
// process is ending, or its source was dropped) is destroyed where it waits.
#pragma once

#include <atomic>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/async/routine.h"
#include "engine/async/threads.h"
#include "engine/async/waits.h"

namespace Engine {

template <class T = void>
class Task;

// A job that resumes `coroutine`, or destroys it when the job is dropped without being run.
std::function<void()> Resumption(std::coroutine_handle<> coroutine);

// What a task and those who wait for it share.
class TaskState {
 public:
  bool IsDone() const { return _done; }
  void RethrowError() const {
    if (_error) std::rethrow_exception(_error);
  }

  // Runs `job` when the task completes, or now if it has.
  void WhenDone(std::function<void()> job);
  // Makes `coroutine` go on when the task completes; false if it already has.
  bool Park(std::coroutine_handle<> coroutine);

  // True for the first caller only, who must then `Complete` the task.
  bool Reserve() { return !_reserved.exchange(true); }
  void Complete(std::exception_ptr error);
  // Drops everyone who waits, now or later: the task will never complete.
  void Abandon();

 private:
  std::mutex _mutex;
  std::atomic<bool> _reserved = false;
  std::atomic<bool> _done = false;
  bool _abandoned = false;
  std::exception_ptr _error;
  std::vector<std::function<void()>> _waiting;
};

// Completes a task from a callback, on any thread. The first outcome counts. Copies share the task.
template <class T = void>
class TaskSource {
 public:
  using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
  struct State : TaskState {
    std::optional<Value> value;
  };

  Task<T> GetTask() const { return Task<T>(_owner->state); }

  template <class... Args>
  void Succeed(Args&&... value) const {
    const auto state = _owner->state;
    if (!state->Reserve()) return;
    state->value.emplace(std::forward<Args>(value)...);
    state->Complete(nullptr);
  }

  void Fail(std::exception_ptr error) const {
    const auto state = _owner->state;
    if (state->Reserve()) state->Complete(std::move(error));
  }

 private:
  struct Owner {
    ~Owner() { state->Abandon(); }
    std::shared_ptr<State> state = std::make_shared<State>();
  };

  std::shared_ptr<Owner> _owner = std::make_shared<Owner>();
};

namespace TaskScheduler {

// Joins the frame loop. Until then no task that waits for a frame or for the main thread goes on.
void Attach();

// Resumes `coroutine` in the first frame that finds `wait` over. Any thread may ask.
void ResumeAfter(Wait& wait, std::coroutine_handle<> coroutine);

// Destroys every task that waits for a frame or for the main thread.
void DropWaiting();

}  // namespace TaskScheduler

template <class T>
class TaskPromiseBase {
 public:
  Task<T> get_return_object() { return _source.GetTask(); }
  std::suspend_never initial_suspend() { return {}; }
  void unhandled_exception() { _error = std::current_exception(); }

  // The frame goes first, so that whoever is resumed finds the task's arguments already released.
  auto final_suspend() noexcept {
    struct Finish : std::suspend_always {
      void await_suspend(std::coroutine_handle<> coroutine) noexcept {
        const TaskSource<T> source = std::move(promise._source);
        std::exception_ptr error = std::move(promise._error);
        auto value = std::move(promise._value);
        coroutine.destroy();
        error ? source.Fail(std::move(error)) : source.Succeed(std::move(*value));
      }
      TaskPromiseBase& promise;
    };
    return Finish{{}, *this};
  }

  bool SuspendFor(Wait& wait, std::coroutine_handle<> coroutine) {
    TaskScheduler::ResumeAfter(wait, coroutine);
    return true;
  }

 protected:
  std::optional<typename TaskSource<T>::Value> _value;

 private:
  TaskSource<T> _source;
  std::exception_ptr _error;
};

template <class T>
struct TaskPromise : TaskPromiseBase<T> {
  void return_value(T value) { this->_value.emplace(std::move(value)); }
};

template <>
struct TaskPromise<void> : TaskPromiseBase<void> {
  void return_void() { _value.emplace(); }
};

template <class T>
class [[nodiscard]] Task {
  using State = typename TaskSource<T>::State;

 public:
  using promise_type = TaskPromise<T>;

  explicit Task(std::shared_ptr<State> state) : _state(std::move(state)) {}

  bool IsDone() const { return _state->IsDone(); }

  // The outcome of a task that is done: its value, or its error raised here.
  T Result() const {
    _state->RethrowError();
    if constexpr (!std::is_void_v<T>) return *_state->value;
  }

  // Runs `job` on the thread that completes the task, or now if it is done.
  void WhenDone(std::function<void()> job) const { _state->WhenDone(std::move(job)); }

  // Lets the task run on by itself; an error from it is reported as uncaught.
  void Forget() const {
    WhenDone([state = _state.get()] { RunReported([state] { state->RethrowError(); }); });
  }

  // A value that cannot be copied is moved out, so only one may await such a task.
  auto operator co_await() const { return Awaiter(_state); }

 private:
  class Awaiter final : public Wait {
   public:
    explicit Awaiter(std::shared_ptr<State> state) : _state(std::move(state)) {}

    bool IsOver() override { return _state->IsDone(); }
    bool await_suspend(Routine::Frame routine) { return Wait::await_suspend(routine); }
    bool await_suspend(std::coroutine_handle<> task) {
      // Once parked, this awaiter may be gone before the call returns.
      const auto state = _state;
      return state->Park(task);
    }
    T await_resume() {
      _state->RethrowError();
      if constexpr (std::is_copy_constructible_v<T>) {
        return *_state->value;
      } else if constexpr (!std::is_void_v<T>) {
        return std::move(*_state->value);
      }
    }

   private:
    std::shared_ptr<State> _state;
  };

  std::shared_ptr<State> _state;
};

// `co_await ToThreadPool()` moves a task to a worker.
struct ToThreadPool : std::suspend_always {
  template <class T>
  void await_suspend(std::coroutine_handle<TaskPromise<T>> task) {
    ThreadPool::Post(Resumption(task));
  }
};

// `co_await ToMainThread()` moves a task to the start of the next frame, unless it is on the main
// thread already.
struct ToMainThread : std::suspend_always {
  bool await_ready() { return MainThread::IsCurrent(); }
  template <class T>
  void await_suspend(std::coroutine_handle<TaskPromise<T>> task) {
    MainThread::Post(Resumption(task));
  }
};

// Completes on the main thread after `seconds` of game time.
Task<> Delay(double seconds);

// Completes with the position of the first of `tasks` to be done. The others run on.
template <class... T>
Task<int> FirstOf(const Task<T>&... tasks) {
  const TaskSource<int> first;
  int index = 0;
  (tasks.WhenDone([first, position = index++] { first.Succeed(position); }), ...);
  return first.GetTask();
}

}  // namespace Engine
