// What the binding layer keeps inside a Lua state. Only .cpp files at or below this folder include
// it.
#pragma once

#include <cstdint>

#include <lua.hpp>

#include "engine/core/object.h"

namespace Engine {

// Fixed places in the Lua registry. prelude.lua supplies those from `Traceback` on, in this order.
enum class Slot {
  // Object address -> its userdata, with weak values.
  Objects = 1,
  // Description address -> the metatable of its objects.
  Metatables,
  // Description address -> class table, and the reverse.
  Classes,
  ByteArray,
  Traceback,
  Index,
  ToInt64,
  MakeInt64,
  MakeInt64List,
  MakeClass,
  MakeEnum,
  MakeMetatable,
  AddWaitFunctions,
  ClearSamples,
  // One metatable for each `LuaStack::Shape`.
  FirstShape,
  Last = FirstShape + 4,
};

inline void PushSlot(lua_State* state, Slot slot) {
  lua_rawgeti(state, LUA_REGISTRYINDEX, static_cast<int>(slot));
}

// Pushes what the table in `slot` holds under `address`.
inline void PushFromSlot(lua_State* state, Slot slot, const void* address) {
  PushSlot(state, slot);
  lua_pushlightuserdata(state, const_cast<void*>(address));
  lua_rawget(state, -2);
  lua_remove(state, -2);
}

// Stores the value on top under `address`, and leaves it on the stack.
inline void StoreInSlot(lua_State* state, Slot slot, const void* address) {
  PushSlot(state, slot);
  lua_pushlightuserdata(state, const_cast<void*>(address));
  lua_pushvalue(state, -3);
  lua_rawset(state, -3);
  lua_pop(state, 1);
}

// The userdata that stands for an object. A tag tells it from other userdata, which is quicker
// than comparing metatables. It is the tag's own address, so no byte array can imitate it.
struct Proxy {
  static Proxy* At(lua_State* state, int index) {
    auto* proxy = static_cast<Proxy*>(lua_touserdata(state, index));
    return proxy && lua_objlen(state, index) == sizeof(Proxy) && proxy->tag == proxy ? proxy
                                                                                     : nullptr;
  }

  const Proxy* tag;
  const TypeInfo* type;
  // Emptied when the object leaves the graveyard, so that a dead object is in no cycle with Lua.
  Handle object;
};

}  // namespace Engine
