// What the tests, the fuzz targets and the benchmark of `pb` and `struct` share.
#pragma once

#include <string>
#include <string_view>

#include "engine/script/state/lua_state.h"

namespace Testing {

// Opens the modules, as the globals pb, pbio, conv, buffer, slice and struct.
void OpenPbModules(Engine::LuaState& state);

// The `FileDescriptorSet` of tests/support/schemas/<name>.proto.
std::string CompileSchema(std::string_view name);

// Calls the function that `script` gives with a fuzzer's input. The script runs once, in a state
// with those modules; each call finds `pb` empty.
void FuzzPb(std::string_view script, std::string_view input);

}  // namespace Testing
