// "Data", which is a string, a buffer, a slice or a byte array, and what else the `pb` modules
// share.
#pragma once

#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <lua.hpp>

#include "engine/script/pb/wire.h"

namespace Engine::Pb {

struct Buffer {
  static constexpr const char* ClassName = "pb.Buffer";

  Writer writer;
};

struct Slice {
  static constexpr const char* ClassName = "pb.Slice";

  // Offsets into `bytes`.
  struct View {
    std::size_t start = 0;
    std::size_t position = 0;
    std::size_t end = 0;
  };

  // What the innermost view has not yet read.
  std::string_view Rest() const;

  // A copy, so that a slice outlasts changes to the buffer that it was made from.
  std::shared_ptr<const std::string> bytes;
  // The innermost one last. A slice without data has none.
  std::vector<View> views;
  // Where the outermost view began to read.
  std::size_t firstPosition = 0;
};

// A script can still reach an object after its finaliser, so `__gc` empties it and no destructor
// ever runs.
template <class T>
T& PushObject(lua_State* lua) {
  T* object = new (lua_newuserdata(lua, sizeof(T))) T;
  luaL_setmetatable(lua, T::ClassName);
  return *object;
}

template <class T>
T* ToObject(lua_State* lua, int index) {
  return static_cast<T*>(luaL_testudata(lua, index, T::ClassName));
}

template <class T>
T& CheckObject(lua_State* lua, int index) {
  return *static_cast<T*>(luaL_checkudata(lua, index, T::ClassName));
}

// Pushes the table that is both the metatable of a class and the home of its methods.
void PushClass(lua_State* lua, const char* name, const luaL_Reg* members);
// The same for a class of data, whose table is also its module and can be called for its `new`.
void PushDataClass(lua_State* lua, const char* name, const luaL_Reg* members);

[[noreturn]] void RejectArgument(lua_State* lua, int argument, const std::string& reason);

// The bytes of a buffer or a slice last only until Lua next allocates, since a finaliser may then
// change them. `HoldData` replaces the argument by a string, whose bytes last with it.
std::optional<std::string_view> ToData(lua_State* lua, int index);
std::string_view CheckData(lua_State* lua, int argument);
std::string_view HoldData(lua_State* lua, int argument);

inline void PushBytes(lua_State* lua, std::string_view bytes) {
  lua_pushlstring(lua, bytes.data(), bytes.size());
}

// A script's position in `size` items, which counts from the end when it is negative.
inline lua_Integer FromStart(lua_Integer position, std::size_t size) {
  if (position >= 0) return position;
  return std::max<lua_Integer>(position + static_cast<lua_Integer>(size) + 1, 0);
}

// The part of `bytes` that the optional arguments `i` and `j` choose, as in `string.sub`.
std::string_view CheckRange(lua_State* lua, int firstArgument, std::string_view bytes);

// Adds `result`, `tohex` and `fromhex` to the table on top.
void AddDataFunctions(lua_State* lua);

// `pb.io.read`, which `pb.loadfile` uses too.
int ReadFile(lua_State* lua);

}  // namespace Engine::Pb
