// Wraps script functions as actions for the UI's events. A script error reaches whoever invokes the
// action, and the action of an absent or released function does nothing.
#pragma once

#include <functional>

#include "engine/script/lua_delegate.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav::LuaDelagateCreator {

template <class... Args>
std::function<void(Args...)> Wrap(LuaFunctionRef function) {
  if (!function) return [](Args...) {};
  return LuaCallable<void, Args...>{Make<LuaDelegate>(std::move(function))};
}

inline std::function<void()> Void(LuaFunctionRef function) { return Wrap<>(std::move(function)); }

}  // namespace DODuzuvozav::LuaDelagateCreator
