/*
 * Sets up Lua states with the `pb` and `struct` modules, compiles test schemas with `protoc`, and
 * drives one Lua function with fuzz input.
 */
#include "tests/support/pb_support.h"

#include "engine/script/state/lua_modules.h"
#include "tests/support/process.h"

namespace Testing {

using namespace Engine;

void OpenPbModules(LuaState& state) {
  state.OpenModule("pb", &Pb::Open);
  state.OpenModule("pb.io", &Pb::OpenIo);
  state.OpenModule("pb.conv", &Pb::OpenConv);
  state.OpenModule("pb.buffer", &Pb::OpenBuffer);
  state.OpenModule("pb.slice", &Pb::OpenSlice);
  state.OpenModule("struct", &OpenStruct);
  state.DoString(R"(
    pb, pbio, conv = require("pb"), require("pb.io"), require("pb.conv")
    buffer, slice = require("pb.buffer"), require("pb.slice"))");
}

std::string CompileSchema(std::string_view name) {
  const Outcome outcome = RunProgram({"protoc", "-I" + SourcePath("tests/support/schemas"),
                                      "-o/dev/stdout", fmt::format("{}.proto", name)});
  // A failed compile raises what `protoc` wrote to its error stream, so a bad schema is not taken
  // for an empty one.
  if (outcome.status != 0) Raise(ErrorKind::Format, "{}", outcome.err);
  return outcome.out;
}

void FuzzPb(std::string_view script, std::string_view input) {
  // Built on the first call only, so a different `script` later has no effect. It must return a
  // function, or `std::get` throws.
  [[clang::no_destroy]] static LuaFunctionRef s_function = [script] {
    const auto state = Make<LuaState>(Make<LuaFileLoader>());
    OpenPbModules(*state);
    // Serialized sets can simply be joined: protobuf reads the result as one set with both files.
    state->Globals().Set("schemas", CompileSchema("two") + CompileSchema("three"));
    return std::get<LuaFunctionRef>(state->DoString(script));
  }();
  s_function.Call(input);
  // The leak checker cannot see into Lua's heap, so nothing native may be left there.
  LuaState::Current().DoString("pb.state(nil) collectgarbage()");
}

}  // namespace Testing
