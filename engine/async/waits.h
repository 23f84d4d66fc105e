// What a routine or a task can wait for. Each is tested once a frame, on the main thread, which is
// also where the coroutine goes on.
#pragma once

#include <coroutine>
#include <functional>
#include <utility>

#include "engine/async/clock.h"

namespace Engine {

// Derive from this to make something awaitable. A routine does not pause for a wait that is
// already over.
class Wait {
 public:
  virtual bool IsOver() = 0;

  bool await_ready() { return false; }
  template <class Promise>
  bool await_suspend(std::coroutine_handle<Promise> coroutine) {
    return coroutine.promise().SuspendFor(*this, coroutine);
  }
  void await_resume() {}

 protected:
  ~Wait() = default;
};

class NextFrame : public Wait {
 public:
  bool IsOver() override { return Time::FrameCount() != _frame; }

 private:
  int _frame = Time::FrameCount();
};

// Waits for that much game time, and always until the next frame at least.
class WaitSeconds final : public NextFrame {
 public:
  explicit WaitSeconds(double seconds) : _end(Time::Now() + seconds) {}

  bool IsOver() override { return NextFrame::IsOver() && !(Time::Now() + Tolerance < _end); }

 private:
  // Ten frames of 0.1 s add up to slightly less than a second, and a float is coarser still.
  static constexpr double Tolerance = 1e-6;

  double _end;
};

class WaitUntil final : public Wait {
 public:
  explicit WaitUntil(std::function<bool()> condition) : _condition(std::move(condition)) {}

  bool IsOver() override { return _condition(); }

 private:
  std::function<bool()> _condition;
};

}  // namespace Engine
