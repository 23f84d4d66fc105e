// Handles to script functions and tables, and a script value of any type.
//
// Copies of a handle share one reference into the Lua state: it is given back when the last copy
// goes or when any copy is released, and the release shows in every copy. A handle also tests false
// once the state is closed. It may be copied and dropped on any thread, and used on the main one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/script/marshal.h"

namespace Engine {

class LuaState;
class LuaReference;
class LuaFunctionRef;
class LuaTableRef;

// Any script value. Nil is `std::monostate`.
using LuaValue =
    std::variant<std::monostate, bool, double, std::int64_t, std::string, ByteArray, Vector2,
                 Vector3, Color, Rect, Ref<Object>, LuaTableRef, LuaFunctionRef>;

class LuaRef {
 public:
  LuaRef() = default;
  // A new reference to the value at `index`.
  LuaRef(LuaStack stack, int index);

  explicit operator bool() const;
  void Release() const;

  // Handles to the same script value are equal, also when they were taken separately.
  bool operator==(const LuaRef& other) const;

  // Pushes nil for an empty or released handle.
  void Push(LuaStack stack) const;

 private:
  friend class LuaCall;

  Ref<LuaReference> _reference;
};

// One entry from native code into the Lua state. It puts the stack back as it was, and keeps the
// state open until it ends.
class LuaCall {
 public:
  explicit LuaCall(LuaState& state);
  // Also pushes what `subject` refers to. Raises an error when that is empty or released.
  explicit LuaCall(const LuaRef& subject);
  LuaCall(const LuaCall&) = delete;
  ~LuaCall();

  LuaStack Stack() const { return _stack; }

  // Calls the function on top of the stack. A script error is raised here with its traceback.
  template <class Result = void, class... Args>
  Result Run(Args&&... args) {
    (Push(_stack, std::forward<Args>(args)), ...);
    RunPushed(sizeof...(Args), std::is_void_v<Result> ? 0 : 1);
    if constexpr (!std::is_void_v<Result>) return Marshal<Result>::Read(_stack, -1);
  }

  // Calls the function that lies under `arguments` values.
  void RunPushed(int arguments, int results);

  // Replaces a table and a key on top by the table's value, as a script's indexing would give it.
  void Index();

  static bool IsRunning(const LuaRef& subject);

 private:
  friend class LuaState;

  LuaState& _state;
  LuaStack _stack;
  LuaCall* _outer;
  int _depth = 0;
  // Between calls the stack holds just the error handler, so an outermost call need not push it.
  int _top = 1;
  int _handler = 1;
  const void* _subject = nullptr;
};

class LuaFunctionRef : public LuaRef {
 public:
  using LuaRef::LuaRef;

  // A script error is raised to the caller. The function may release or replace this handle.
  template <class Result = void, class... Args>
  Result Call(Args&&... args) const {
    return LuaCall(*this).Run<Result>(std::forward<Args>(args)...);
  }

  // Whether a call through this handle, or a copy of it, has begun and not yet ended.
  bool IsBeingCalled() const { return LuaCall::IsRunning(*this); }
};

class LuaTableRef : public LuaRef {
 public:
  using LuaRef::LuaRef;

  // Follows the table's metatable, so it finds inherited methods.
  template <class Value = LuaValue, class Key>
  Value Get(const Key& key) const {
    LuaCall call(*this);
    Engine::Push(call.Stack(), key);
    call.Index();
    return Marshal<Value>::Read(call.Stack(), -1);
  }

  template <class Key, class Value>
  void Set(const Key& key, const Value& value) const {
    const LuaCall call(*this);
    Engine::Push(call.Stack(), key);
    Engine::Push(call.Stack(), value);
    call.Stack().SetEntry(-3);
  }

  // `table:name(...)`. Does nothing, and gives false, when the table has no such method.
  template <class... Args>
  bool CallMethod(std::string_view name, Args&&... args) const {
    LuaCall call(*this);
    if (!PrepareMethod(call, name)) return false;
    (Engine::Push(call.Stack(), std::forward<Args>(args)), ...);
    call.RunPushed(1 + sizeof...(Args), 0);
    return true;
  }

  int Length() const;
  // Every key and value, in the table's own order.
  std::vector<std::pair<LuaValue, LuaValue>> Entries() const;

 private:
  static bool PrepareMethod(LuaCall& call, std::string_view name);
};

// A parameter of either kind also takes nil, and is then empty.
template <class T, LuaStack::Type Type>
struct LuaRefMarshal {
  static bool Matches(LuaStack stack, int index, Fit fit) {
    return stack.TypeAt(index) == Type || (fit == Fit::Loose && stack.IsNil(index));
  }
  static T Read(LuaStack stack, int index) {
    if (stack.IsNil(index)) return {};
    if (stack.TypeAt(index) != Type) {
      stack.Reject(index, Type == LuaStack::Type::Table ? "table" : "function");
    }
    return T(stack, index);
  }
  static void Push(LuaStack stack, const T& value) { value.Push(stack); }
};

template <>
struct Marshal<LuaFunctionRef> : LuaRefMarshal<LuaFunctionRef, LuaStack::Type::Function> {};
template <>
struct Marshal<LuaTableRef> : LuaRefMarshal<LuaTableRef, LuaStack::Type::Table> {};

template <>
struct Marshal<LuaValue> {
  static bool Matches(LuaStack stack, int index, Fit) {
    return stack.TypeAt(index) != LuaStack::Type::Other;
  }
  static LuaValue Read(LuaStack stack, int index);
  static void Push(LuaStack stack, const LuaValue& value);
};

}  // namespace Engine
