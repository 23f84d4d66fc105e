#include "engine/script/lua_awaitable.h"

namespace Engine {
namespace {

class AwaitableRoutine final : public LuaAwaitable {
 public:
  explicit AwaitableRoutine(Routine routine) : _routine(std::move(routine)) {}

  Routine Finish() override {
    try {
      co_await std::exchange(_routine, {});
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
};

}  // namespace

void Marshal<Routine>::Push(LuaStack stack, Routine routine) {
  Engine::Push(stack, Ref<LuaAwaitable>(Make<AwaitableRoutine>(std::move(routine))));
}

}  // namespace Engine
