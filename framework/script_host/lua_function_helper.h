// The guarded way to call a script function: an empty or released one is skipped, and an error is
// logged and kept instead of reaching the caller. Main thread only.
#pragma once

#include <exception>
#include <utility>

#include "engine/core/scope_exit.h"
#include "engine/script/lua_ref.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav {

class LuaFunctionHelper {
 public:
  template <class... Args>
  static void Call(const LuaFunctionRef& function, Args&&... args) {
    Invoke<void>(function, std::forward<Args>(args)...);
  }

  // The function's first result; `Result()` when it was skipped or failed.
  template <class Result, class... Args>
  static Result Invoke(const LuaFunctionRef& function, Args&&... args) {
    try {
      // Cleared afterwards, so that a guarded call which failed inside this one is not taken for
      // it.
      const ScopeExit clear([] {
        if (s_caught) s_caught = nullptr;
      });
      if (function) return function.Call<Result>(std::forward<Args>(args)...);
    } catch (const std::exception& error) {
      Keep(error);
    }
    return Result();
  }

  // Releases the handle, unless the function is running through it.
  static void Dispose(const LuaFunctionRef& function);

  // The error of the latest operation; null when that succeeded or was skipped.
  static const std::exception_ptr& CaughtException() { return s_caught; }
  static void SetCaughtException(std::exception_ptr error) { s_caught = std::move(error); }

 private:
  static void Keep(const std::exception& error);

  static std::exception_ptr s_caught;
};

}  // namespace DODuzuvozav
