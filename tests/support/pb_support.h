// What the tests, the fuzz targets and the benchmark of `pb` and `struct` share.
#pragma once

#include <string>
#include <string_view>

#include "engine/script/lua_state.h"

namespace Testing {

// Opens the modules, as the globals pb, pbio, conv, buffer, slice and struct.
void OpenPbModules(Engine::LuaState& state);

// The `FileDescriptorSet` of tests/support/schemas/<name>.proto.
std::string CompileSchema(std::string_view name);

// A function of one string, compiled from `script` in a state with those modules that stays open
// until the process ends.
Engine::LuaFunctionRef& FuzzedPbFunction(std::string_view script);

}  // namespace Testing
