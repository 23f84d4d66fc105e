/*
 * Hands a native routine to a script as an object. The routine is wrapped unstarted; the first
 * Finish runs it and records how it ended, and PushResult then turns that record into nil or a
 * rethrown error.
 */
#include "engine/script/lua_awaitable.h"

#include "engine/core/scope_exit.h"

namespace Engine {
namespace {

class AwaitableRoutine final : public LuaAwaitable {
 public:
  explicit AwaitableRoutine(Routine routine) : _routine(std::move(routine)) {}

  // The first to await the routine runs it; others wait for that one.
  Routine Finish() override {
    if (std::exchange(_isTaken, true)) {
      co_await WaitUntil([this] { return _hasEnded; });
      co_return;
    }
    const ScopeExit end([this] { _hasEnded = true; });
    // Set before the run, so that a coroutine frame destroyed midway, which reaches neither the
    // reset nor the handler, still leaves an error.
    _error = std::make_exception_ptr(Error(ErrorKind::Cancelled, "the routine was stopped"));
    try {
      co_await std::exchange(_routine, {});
      _error = nullptr;
    } catch (const std::exception&) {
      _error = std::current_exception();
    }
  }

  void PushResult(LuaStack stack) const override {
    if (_error) std::rethrow_exception(_error);
    stack.PushNil();
  }

 private:
  Routine _routine;
  std::exception_ptr _error;
  bool _isTaken = false;
  bool _hasEnded = false;
};

}  // namespace

void Marshal<Routine>::Push(LuaStack stack, Routine routine) {
  Engine::Push(stack, Ref<LuaAwaitable>(Make<AwaitableRoutine>(std::move(routine))));
}

}  // namespace Engine
