// The native half of prelude.lua.
#pragma once

struct lua_State;

namespace Engine {

// Each pushes one table of functions.
void PushPreludeSupport(lua_State* state);
void PushWaitSupport(lua_State* state);

}  // namespace Engine
