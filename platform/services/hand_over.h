// How an SDK's answer, on whichever thread it comes, gets to a component.
#pragma once

#include <functional>

#include "framework/kernel/threading/thread_loom.h"
#include "platform/platform_module.h"

namespace Game {

// A callback that any thread may call. It copies its arguments, and the dispatcher's next step
// passes them to `handler`, unless the component has been destroyed by then.
template <class T, class... Args>
auto HandOver(T* component, void (T::*handler)(Args...)) {
  return [component = Ref(component), handler](std::decay_t<Args>... args) {
    if (!ThreadLoom::Instance()) return;
    ThreadLoom::QueueOnMainThread([=] {
      if (component) std::invoke(handler, *component, args...);
    });
  };
}

}  // namespace Game
