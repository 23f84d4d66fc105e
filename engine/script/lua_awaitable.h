// Lets a bound function return a task or a routine, for a script to pass to `Routine.Await`.
// Include this in the file that binds such a function.
#pragma once

#include <utility>

#include "engine/async/routine.h"
#include "engine/async/task.h"
#include "engine/script/marshal.h"

namespace Engine {

class LuaAwaitable : public Object {
 public:
  // Ends when the work has, whatever its outcome.
  virtual Routine Finish() = 0;
  // Pushes the result of finished work, or raises its error.
  virtual void PushResult(LuaStack stack) const = 0;
};

template <class T>
struct Marshal<Task<T>> {
  class Awaitable final : public LuaAwaitable {
   public:
    explicit Awaitable(Task<T> task) : _task(std::move(task)) {}

    Routine Finish() override {
      co_await WaitUntil([this] { return _task.IsDone(); });
    }
    void PushResult(LuaStack stack) const override {
      if (!_task.IsDone()) Raise(ErrorKind::InvalidOperation, "the task is not done yet");
      if constexpr (std::is_void_v<T>) {
        _task.Result();
        stack.PushNil();
      } else {
        Engine::Push(stack, _task.Result());
      }
    }

   private:
    Task<T> _task;
  };

  static void Push(LuaStack stack, Task<T> task) {
    Engine::Push(stack, Ref<LuaAwaitable>(Make<Awaitable>(std::move(task))));
  }
};

// A routine that a script has been given runs when the script awaits it.
template <>
struct Marshal<Routine> {
  static void Push(LuaStack stack, Routine routine);
};

}  // namespace Engine
