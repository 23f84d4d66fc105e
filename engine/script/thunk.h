// Turns a native function into one that scripts can call. Missing arguments count as nil, so an
// optional parameter may be left out. A pair or a tuple gives several results.
#pragma once

#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/script/lua_delegate.h"
#include "engine/script/marshal.h"

namespace Engine {

template <class T>
inline constexpr bool IsVariadic = false;
template <class T>
inline constexpr bool IsVariadic<Variadic<T>> = true;

template <class T>
inline constexpr bool IsSeveralResults = false;
template <class... T>
inline constexpr bool IsSeveralResults<std::tuple<T...>> = true;
template <class First, class Second>
inline constexpr bool IsSeveralResults<std::pair<First, Second>> = true;

template <class Indices, class... Parameters>
struct IndexedParameters;

// Whatever depends on the parameter types alone, so that functions of one signature share it.
template <int... I, class... Parameters>
struct IndexedParameters<std::integer_sequence<int, I...>, Parameters...> {
  static constexpr int ParameterCount = sizeof...(Parameters);
  static constexpr bool TakesRest = (IsVariadic<std::decay_t<Parameters>> || ...);

  static bool Matches(lua_State* state, Fit fit) {
    const LuaStack stack(state);
    const int count = stack.Top();
    const bool countFits = fit == Fit::Exact ? count == ParameterCount : count <= ParameterCount;
    return (TakesRest || countFits) && (MarshalOf<Parameters>::Matches(stack, I + 1, fit) && ...);
  }

  template <class Function>
  [[gnu::always_inline]] static int Apply(LuaStack stack, const Function& function) {
    if constexpr (!TakesRest) stack.LimitArguments(ParameterCount);
    const auto call = [&]() -> decltype(auto) {
      return std::invoke(function, MarshalOf<Parameters>::Read(stack, I + 1)...);
    };
    using Result = std::decay_t<decltype(call())>;
    if constexpr (std::is_void_v<Result>) {
      call();
      return 0;
    } else if constexpr (IsSeveralResults<Result>) {
      std::apply([stack](const auto&... results) { (Push(stack, results), ...); }, call());
      return std::tuple_size_v<Result>;
    } else {
      // In one expression, because the result may refer to an argument.
      Push(stack, std::invoke(function, MarshalOf<Parameters>::Read(stack, I + 1)...));
      return 1;
    }
  }
};

template <class... Parameters>
using ScriptParameters =
    IndexedParameters<std::make_integer_sequence<int, sizeof...(Parameters)>, Parameters...>;

// A member function takes `Self` first, even when a base of `Self` declares it.
template <class Self, class Result, class... Args>
ScriptParameters<Args...> ParametersOf(Result (*)(Args...));
template <class Self, class Result, class Owner, class... Args>
ScriptParameters<Self, Args...> ParametersOf(Result (Owner::*)(Args...));
template <class Self, class Result, class Owner, class... Args>
ScriptParameters<Self, Args...> ParametersOf(Result (Owner::*)(Args...) const);

template <auto Function, class Self = void>
struct Thunk : decltype(ParametersOf<Self>(Function)) {
  static int Run(lua_State* state) { return Thunk::Apply(LuaStack(state), Function); }
};

// Nil is an empty function. A native function reaches a script as a function that it can call.
template <class Result, class... Args>
struct Marshal<std::function<Result(Args...)>> {
  using Function = std::function<Result(Args...)>;

  static bool Matches(LuaStack stack, int index, Fit fit) {
    return Marshal<LuaFunctionRef>::Matches(stack, index, fit);
  }

  static Function Read(LuaStack stack, int index) {
    if (stack.IsNil(index)) return nullptr;
    LuaFunctionRef function = Marshal<LuaFunctionRef>::Read(stack, index);
    return LuaCallable<Result, Args...>{LuaDelegate::From(TypeOf<Function>(), std::move(function))};
  }

  static void Push(LuaStack stack, const Function& function) {
    if (!function) return stack.PushNil();
    const LuaDelegate* delegate = DelegateOf(function);
    if (delegate && !delegate->self) return delegate->function.Push(stack);
    stack.PushFunction(&Native::Run, "delegate", Make<Native>(function).Get());
  }

 private:
  struct Native final : Object {
    explicit Native(Function function) : function(std::move(function)) {}

    static int Run(lua_State* state) {
      const LuaStack stack(state);
      const auto* self = dynamic_cast<Native*>(&stack.Context());
      if (!self) Raise(ErrorKind::InvalidOperation, "the delegate has lost its target");
      return ScriptParameters<Args...>::Apply(stack, self->function);
    }

    const Function function;
  };
};

}  // namespace Engine
