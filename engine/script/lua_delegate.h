// Delegates: a script function serves wherever native code takes a `std::function`.
#pragma once

#include <functional>

#include "engine/script/lua_ref.h"

namespace Engine {

// A script function, with the table that it receives as `self` when it is a method.
class LuaDelegate final : public Object {
 public:
  using Maker = Ref<LuaDelegate> (*)(const TypeInfo& type, LuaFunctionRef function);

  // Makes a delegate of `type` through the maker, or directly while none is set.
  static Ref<LuaDelegate> From(const TypeInfo& type, LuaFunctionRef function);
  static void SetMaker(Maker maker);

  explicit LuaDelegate(LuaFunctionRef function, LuaTableRef self = {})
      : function(std::move(function)), self(std::move(self)) {}

  bool HasSameTarget(const LuaDelegate& other) const {
    return function == other.function && self == other.self;
  }

  const LuaFunctionRef function;
  const LuaTableRef self;
};

// What a `std::function` from a script holds. A script error is raised to whoever calls it; once
// the function is released, or the state closed, a call does nothing.
template <class Result, class... Args>
struct LuaCallable {
  Result operator()(Args... args) const {
    const LuaDelegate& target = *delegate;
    if (!target.function) return Result();
    if (target.self) return target.function.Call<Result>(target.self, std::forward<Args>(args)...);
    return target.function.Call<Result>(std::forward<Args>(args)...);
  }

  Ref<LuaDelegate> delegate;
};

// The script's delegate behind `function`; null for a native function.
template <class Result, class... Args>
const LuaDelegate* DelegateOf(const std::function<Result(Args...)>& function) {
  const auto* callable = function.template target<LuaCallable<Result, Args...>>();
  return callable ? callable->delegate.Get() : nullptr;
}

// Whether both came from the same script function: what taking a listener off an event asks.
template <class Signature>
bool IsSameScriptFunction(const std::function<Signature>& a, const std::function<Signature>& b) {
  return DelegateOf(a) && DelegateOf(b) && DelegateOf(a)->HasSameTarget(*DelegateOf(b));
}

}  // namespace Engine
