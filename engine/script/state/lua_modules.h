// The native modules that a host can open in its Lua state.
#pragma once

#include "engine/script/script_function.h"

extern "C" {
int luaopen_cjson(lua_State* state);
int luaopen_cjson_safe(lua_State* state);
int luaopen_lpeg(lua_State* state);
int luaopen_mime_core(lua_State* state);
int luaopen_socket_core(lua_State* state);
}

namespace Engine {

// `struct`, which also becomes a global.
int OpenStruct(lua_State* lua);

// `pb`, `pb.io`, `pb.conv`, `pb.buffer` and `pb.slice`.
namespace Pb {
int Open(lua_State* lua);
int OpenIo(lua_State* lua);
int OpenConv(lua_State* lua);
int OpenBuffer(lua_State* lua);
int OpenSlice(lua_State* lua);
}  // namespace Pb

}  // namespace Engine
