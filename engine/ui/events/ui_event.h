// An event of a control, as an object that scripts can hold and listen to.
#pragma once

#include "engine/core/object.h"
#include "engine/core/scope_exit.h"

namespace Engine {

// Its control clears it when it is destroyed, so that no listener keeps the control in memory.
template <class... Args>
class UIEvent final : public Object, public Event<Args...> {
 public:
  // Like `Event::Invoke`, but listeners that set each other off without end raise an error.
  void Invoke(Args... args) {
    if (_depth == MaxDepth) Raise(ErrorKind::Overflow, "the event keeps raising itself");
    const Ref<UIEvent> self(this);
    ++_depth;
    const ScopeExit leave([this] { --_depth; });
    Event<Args...>::Invoke(std::move(args)...);
  }

 private:
  static constexpr int MaxDepth = 32;

  int _depth = 0;
};

}  // namespace Engine
