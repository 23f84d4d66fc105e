// Attaches a worker thread to the Java virtual machine around its calls. Attachments nest, and on
// the main thread they do nothing.
#pragma once

#include <functional>
#include <type_traits>

#include "engine/core/scope_exit.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav::KQAndroidJniUtils {

void AttachJNI();
void DetachJNI();

// Gives the action's result; an empty `std::function` without a result does nothing.
template <class Action>
decltype(auto) RunInJNIAttached(Action&& action) {
  AttachJNI();
  const ScopeExit detach(&DetachJNI);
  if constexpr (std::is_same_v<std::decay_t<Action>, std::function<void()>>) {
    if (!action) return;
  }
  return action();
}

}  // namespace DODuzuvozav::KQAndroidJniUtils
