// The form in which descriptions hold native functions for the scripts.
#pragma once

struct lua_State;

namespace Engine {

// Takes its arguments from the Lua stack and gives the number of results. It may throw: the state
// turns an exception into a script error.
using ScriptFunction = int (*)(lua_State*);

// How closely script values must fit parameters. Overloads are tried exactly, then loosely.
enum class Fit { Exact, Loose };

using ScriptMatcher = bool (*)(lua_State*, Fit);

}  // namespace Engine
