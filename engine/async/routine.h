// Routines: main-thread coroutines that the frame loop resumes and that can be stopped.
//
// Calling a function that returns `Routine` runs nothing yet. The first step runs inside the call
// that starts it (`Behaviour::StartRoutine`), or inside the `co_await` of another routine, which
// then goes on as soon as this one ends and receives its error. Take arguments by value.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

#include "engine/async/waits.h"
#include "engine/core/object.h"

namespace Engine {

class RunningRoutine;

class [[nodiscard]] Routine {
 public:
  class promise_type;
  using Frame = std::coroutine_handle<promise_type>;

  class promise_type {
   public:
    Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
    std::suspend_always initial_suspend() { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { _error = std::current_exception(); }

    bool SuspendFor(Wait& wait, Frame);

   private:
    friend class Routine;
    friend class RunningRoutine;

    RunningRoutine* _run = nullptr;
    Frame _caller;
    std::exception_ptr _error;
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : _frame(std::exchange(other._frame, nullptr)) {}
  Routine& operator=(Routine other) noexcept {
    std::swap(_frame, other._frame);
    return *this;
  }
  ~Routine() {
    if (_frame) _frame.destroy();
  }

  bool await_ready() { return !_frame; }
  void await_suspend(Frame caller);
  void await_resume() {
    if (_frame && _frame.promise()._error) std::rethrow_exception(_frame.promise()._error);
  }

 private:
  friend class RunningRoutine;

  explicit Routine(Frame frame) : _frame(frame) {}

  Frame _frame;
};

// A routine that has been started. An error that leaves it ends it and is reported as uncaught.
class RunningRoutine final : public Object {
 public:
  explicit RunningRoutine(Routine routine);

  // Runs the first step. The frame loop takes over from there.
  void Begin();

  // May be called at any moment. A routine that is in the middle of a step is destroyed at its
  // next suspension; any other at once.
  void Stop();

  bool IsDone() const { return _done; }

  // Resumes each routine whose wait is over, in starting order.
  static void ResumeAll();
  static void StopAll();

 private:
  friend class Routine;

  void Resume();

  Routine _root;
  Routine::Frame _innermost;
  Wait* _wait = nullptr;
  bool _inStep = false;
  bool _done = false;
};

using RoutineHandle = Ref<RunningRoutine>;

// `co_await handle` waits until that routine has ended, failed or been stopped.
inline WaitUntil operator co_await(RoutineHandle handle) {
  return WaitUntil([handle = std::move(handle)] { return !handle || handle->IsDone(); });
}

}  // namespace Engine
