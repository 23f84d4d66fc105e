/*
 * Gives the `pb` modules one view of bytes, whether a script passes a string, a buffer, a slice or
 * a byte array. `ToData` finds the bytes, and the checking functions add errors, a chosen range,
 * or a string that keeps the bytes alive. The rest builds class tables with the shared length,
 * description, hex and call behaviour.
 */
#include "engine/script/pb/data.h"

#include "engine/core/error.h"
#include "engine/core/text.h"
#include "engine/script/lua_stack.h"

namespace Engine::Pb {
namespace {

int Result(lua_State* lua) {
  // Copied first, since pushing a string allocates in Lua and may end the life of a buffer's
  // bytes.
  PushBytes(lua, std::string(CheckRange(lua, 2, CheckData(lua, 1))));
  return 1;
}

int ToHexPairs(lua_State* lua) {
  constexpr std::string_view Digits = "0123456789ABCDEF";
  std::string text;
  for (const unsigned char byte : CheckRange(lua, 2, CheckData(lua, 1))) {
    if (!text.empty()) text += ' ';
    text += {Digits[byte >> 4], Digits[byte & 15]};
  }
  PushBytes(lua, text);
  return 1;
}

// Whatever is not a digit is passed over.
int FromHexPairs(lua_State* lua) {
  std::string bytes;
  std::optional<int> high;
  for (const char& character : CheckRange(lua, 2, CheckData(lua, 1))) {
    const auto digit = ParseNumber<int>({&character, 1}, 16);
    if (!digit) continue;
    if (high) bytes += static_cast<char>(*high << 4 | *digit);
    // Digits pair up across whatever lies between them: "4-A" gives the byte 0x4A. A last digit
    // without a partner adds nothing.
    high = high ? std::nullopt : digit;
  }
  PushBytes(lua, bytes);
  return 1;
}

// The class arrives as argument 1 and is replaced by its `new`, which lines the stack up for the
// call: class, a, b becomes new, a, b, called with two arguments.
int CallNew(lua_State* lua) {
  lua_getfield(lua, 1, "new");
  lua_replace(lua, 1);
  lua_call(lua, lua_gettop(lua) - 1, 1);
  return 1;
}

int Length(lua_State* lua) {
  lua_pushinteger(lua, std::ssize(CheckData(lua, 1)));
  return 1;
}

int Describe(lua_State* lua) {
  if (!luaL_getmetafield(lua, 1, "__name")) luaL_typerror(lua, 1, "buffer/slice");
  lua_pushfstring(lua, "%s: %p", lua_tostring(lua, -1), lua_topointer(lua, 1));
  return 1;
}

}  // namespace

std::string_view Slice::Rest() const {
  if (views.empty()) return "";
  // Cut at the end first, so that `position` still counts from the start of the bytes. With
  // position 3 and end 8 this gives bytes 3 to 7.
  return std::string_view(*bytes).substr(0, views.back().end).substr(views.back().position);
}

void PushClass(lua_State* lua, const char* name, const luaL_Reg* members) {
  // When the class is already registered, its existing table has been pushed, so the caller finds
  // it on top either way.
  if (!luaL_newmetatable(lua, name)) return;
  luaL_setfuncs(lua, members, 0);
  lua_pushstring(lua, name);
  lua_setfield(lua, -2, "__name");
  lua_pushvalue(lua, -1);
  lua_setfield(lua, -2, "__index");
}

void PushDataClass(lua_State* lua, const char* name, const luaL_Reg* members) {
  static constexpr luaL_Reg Shared[] = {{"__len", Length}, {"__tostring", Describe}, {}};
  PushClass(lua, name, members);
  luaL_setfuncs(lua, Shared, 0);
  AddDataFunctions(lua);

  // The class table gets a metatable of its own, because `__call` in the class table would make
  // the instances callable and not the class.
  lua_newtable(lua);
  lua_pushcfunction(lua, CallNew);
  lua_setfield(lua, -2, "__call");
  lua_setmetatable(lua, -2);
}

void RejectArgument(lua_State* lua, int argument, const std::string& reason) {
  luaL_argerror(lua, argument, reason.c_str());
  // `luaL_argerror` does not return, though its declared type says that it does.
  __builtin_unreachable();
}

std::optional<std::string_view> ToData(lua_State* lua, int index) {
  const int type = lua_type(lua, index);
  // Tested by type because `lua_tolstring` also accepts numbers and would turn the script's value
  // into a string in place.
  if (type == LUA_TSTRING) {
    std::size_t size;
    const char* bytes = lua_tolstring(lua, index, &size);
    return std::string_view(bytes, size);
  }
  if (type != LUA_TUSERDATA) return std::nullopt;
  if (const Buffer* buffer = ToObject<Buffer>(lua, index)) return buffer->writer.Bytes();
  if (const Slice* slice = ToObject<Slice>(lua, index)) return slice->Rest();
  const LuaStack stack(lua);
  if (stack.TypeAt(index) == LuaStack::Type::Bytes) return stack.ReadBytes(index);
  return std::nullopt;
}

std::string_view CheckData(lua_State* lua, int argument) {
  const auto data = ToData(lua, argument);
  if (!data) luaL_typerror(lua, argument, "string/buffer/slice");
  return *data;
}

std::string_view HoldData(lua_State* lua, int argument) {
  // Strings and byte arrays are left in place; only these two can lose their bytes to a finaliser.
  if (ToObject<Buffer>(lua, argument) || ToObject<Slice>(lua, argument)) {
    PushBytes(lua, std::string(CheckData(lua, argument)));
    lua_replace(lua, argument);
  }
  return CheckData(lua, argument);
}

std::string_view CheckRange(lua_State* lua, int firstArgument, std::string_view bytes) {
  const lua_Integer size = std::ssize(bytes);
  const lua_Integer first = FromStart(luaL_optinteger(lua, firstArgument, 1), bytes.size());
  const lua_Integer last = FromStart(luaL_optinteger(lua, firstArgument + 1, -1), bytes.size());
  // For 5 bytes, `i` = -3 gives first 3, start 2 and the last three bytes. An `i` of 9 is held to
  // start 5, and a `j` before `i` is raised to the start, so both give an empty range.
  const lua_Integer start = std::clamp<lua_Integer>(first, 1, size + 1) - 1;
  return bytes.substr(start, std::clamp(last, start, size) - start);
}

void AddDataFunctions(lua_State* lua) {
  static constexpr luaL_Reg Functions[] = {
      {"result", Result}, {"tohex", ToHexPairs}, {"fromhex", FromHexPairs}, {}};
  luaL_setfuncs(lua, Functions, 0);
}

}  // namespace Engine::Pb
