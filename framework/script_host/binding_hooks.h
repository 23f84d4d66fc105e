// The two hooks through which the kernel's start-up hands over the game module's script binder and
// delegate factory. Each raises an error when it is used before its `Setup`.
#pragma once

#include "engine/script/lua_delegate.h"
#include "engine/script/state/lua_state.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav {

class LuaBinder {
 public:
  static void Setup(const TypeInfo& type);
  static void Bind(LuaState& state);
};

class DelegateFactory {
 public:
  static void Setup(const TypeInfo& type);
  // From here on the binding layer makes its delegates through the factory.
  static void Init();

  static Ref<LuaDelegate> CreateDelegate(const TypeInfo& type, LuaFunctionRef function);
  static Ref<LuaDelegate> CreateDelegate(const TypeInfo& type, LuaFunctionRef function,
                                         LuaTableRef self);
  // What is left of `delegate` without that target.
  static Ref<LuaDelegate> RemoveDelegate(Ref<LuaDelegate> delegate, LuaFunctionRef function);
  static Ref<LuaDelegate> RemoveDelegate(Ref<LuaDelegate> delegate, Ref<LuaDelegate> other);
};

}  // namespace DODuzuvozav
