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
