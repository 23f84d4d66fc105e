/*
 * Opens, feeds and closes the Lua state. The constructor reserves the registry slots, makes LuaJIT
 * call native functions through CallNative, and runs the prelude, whose results fill the remaining
 * slots; binding and wait functions then call into those slots. Scripts arrive through the file
 * loader, either directly or by way of `require`. Closing has two steps, because a script may
 * destroy the state while a call into it is still running.
 */
#include "engine/script/state/lua_state.h"

#include <memory>

#include "engine/core/console.h"
#include "engine/core/text.h"
#include "engine/scene/behaviour.h"
#include "engine/script/registry.h"
#include "engine/script/state/prelude_support.h"

namespace Engine {
namespace {

constexpr std::string_view Prelude =
#include "engine/script/state/prelude.lua.inc"
    ;
constexpr std::string_view Values =
#include "engine/script/state/values.lua.inc"
    ;
constexpr std::string_view Profiler =
#include "engine/script/state/profiler.lua.inc"
    ;

[[clang::no_destroy]] Ref<LuaState> s_current;

// LuaJIT calls every native function through this: the one place where an exception becomes a
// script error. Lua's own errors unwind through here too, so only `std::exception` is caught.
int CallNative(lua_State* state, lua_CFunction function) {
  try {
    return function(state);
  } catch (const std::exception& error) {
    // Upvalue 1 holds the function's name if it has one; a plain C function has none there, and
    // its message goes without. The four pieces make "place: name: message".
    const bool named = lua_type(state, lua_upvalueindex(1)) == LUA_TSTRING;
    luaL_where(state, 1);
    lua_pushstring(state, named ? lua_tostring(state, lua_upvalueindex(1)) : "");
    lua_pushstring(state, named ? ": " : "");
    lua_pushstring(state, error.what());
    lua_concat(state, 4);
  }
  // Raised after the handler has ended, so that the exception is already destroyed when Lua
  // unwinds the stack.
  return lua_error(state);
}

// Pushes the compiled chunk, or the compiler's message and gives false.
bool Compile(lua_State* state, std::string_view script, std::string_view name) {
  // The "@" tells Lua that the rest is a file name, so messages begin like
  // "Game/UI/Login.lua:12:".
  return luaL_loadbuffer(state, script.data(), script.size(), fmt::format("@{}", name).c_str()) ==
         0;
}

void PushChunk(lua_State* state, std::string_view script, std::string_view name) {
  if (!Compile(state, script, name)) Raise(ErrorKind::Script, "{}", lua_tostring(state, -1));
}

std::string ChunkName(std::string_view fileName) {
  return fmt::format("{}{}", fileName, fileName.ends_with(".lua") ? "" : ".lua");
}

// Pushes one of the tables behind `package`, which scripts cannot replace.
void PushPackageTable(lua_State* state, const char* name) {
  lua_getfield(state, LUA_REGISTRYINDEX, name);
}

}  // namespace

LuaState::LuaState(Ref<LuaFileLoader> loader) : _loader(std::move(loader)) {
  // Asks for the identity, so a destroyed state that has not finished closing still counts as
  // open.
  if (s_current.Identity()) Raise(ErrorKind::InvalidOperation, "a Lua state is already open");
  _raw = luaL_newstate();
  if (!_raw) throw std::bad_alloc();
  s_current = this;
  _graveyardListener = Graveyard::Leaving().Add([this](Object& object) { Forget(object); });

  // Taken first, so that references are numbered after them.
  for (int slot = 1; slot <= static_cast<int>(Slot::Last); ++slot) {
    // From `Traceback` on these tables are placeholders, which RunPrelude overwrites.
    lua_newtable(_raw);
    lua_rawseti(_raw, LUA_REGISTRYINDEX, slot);
  }
  luaL_openlibs(_raw);
  // Stays at the bottom of the stack, at index 1, after luaJIT_setmode has read it from the top.
  lua_pushlightuserdata(_raw, reinterpret_cast<void*>(&CallNative));
  luaJIT_setmode(_raw, -1, LUAJIT_MODE_WRAPCFUNC | LUAJIT_MODE_ON);
  // That pointer stands in for the error handler until the prelude has supplied one.
  RunPrelude();
  PushSlot(_raw, Slot::Traceback);
  // Pops the traceback function into index 1, so the stack keeps exactly one lasting value.
  lua_replace(_raw, 1);
}

void LuaState::RunPrelude() {
  constexpr int First = static_cast<int>(Slot::Traceback);
  constexpr int Last = static_cast<int>(Slot::Last);

  LuaCall call(*this);
  PushChunk(_raw, Prelude, "engine/prelude.lua");
  PushPreludeSupport(_raw);
  PushChunk(_raw, Values, "engine/values.lua");
  PushChunk(_raw, Profiler, "engine/profiler.lua");
  // The support table and the two compiled but not yet run chunks are the arguments. With the
  // slots as they are, 5 to 19, the prelude must return 15 values.
  call.RunPushed(3, Last - First + 1);
  // The last result is on top and each store pops one, so the slots are filled from the highest
  // down.
  for (int slot = Last; slot >= First; --slot) lua_rawseti(_raw, LUA_REGISTRYINDEX, slot);
}

LuaState& LuaState::Current() {
  if (!s_current.Identity()) Raise(ErrorKind::InvalidOperation, "no Lua state is open");
  return static_cast<LuaState&>(*s_current.Identity());
}

std::optional<std::string> LuaState::FindSyntaxError(std::string_view script,
                                                     std::string_view name) {
  // A bare state of its own, so this works with no LuaState open and leaves an open one untouched.
  // The message is copied into the result before the state closes.
  const std::unique_ptr<lua_State, decltype(&lua_close)> state(luaL_newstate(), &lua_close);
  if (Compile(state.get(), script, name)) return std::nullopt;
  return lua_tostring(state.get(), -1);
}

void LuaState::Bind(const ModuleInfo& module) {
  for (const TypeInfo* type : module.types) {
    if (!type->isScriptVisible) continue;
    LuaCall call(*this);
    const LuaStack stack = call.Stack();
    // An enum is told by its members. It is handed over as a whole table of names and values,
    // whereas a class gives just the address of its description, through which FindMember looks up
    // members later.
    const bool isEnum = !type->enumMembers.empty();
    PushSlot(_raw, isEnum ? Slot::MakeEnum : Slot::MakeClass);
    if (isEnum) {
      stack.PushTable(0, static_cast<int>(type->enumMembers.size()));
      for (const EnumMember& member : type->enumMembers) {
        stack.PushString(member.name);
        stack.PushNumber(static_cast<double>(member.value));
        stack.SetEntry(-3);
      }
    } else {
      lua_pushlightuserdata(_raw, const_cast<TypeInfo*>(type));
    }
    stack.PushString(type->name);
    call.RunPushed(2, 0);
  }
}

void LuaState::RegisterFunction(std::string_view name, ScriptFunction function) {
  const LuaCall call(*this);
  call.Stack().PushString(name);
  call.Stack().PushFunction(function, name);
  call.Stack().SetEntry(LUA_GLOBALSINDEX);
}

void LuaState::OpenModule(std::string_view name, ScriptFunction open) {
  LuaCall call(*this);
  PushPackageTable(_raw, "_LOADED");
  call.Stack().PushString(name);
  lua_pushcfunction(_raw, open);
  // The opener gets the module's name as its argument, as it would from `require`. The table and
  // the name wait below the call, so its result lands where SetEntry needs the value.
  call.Stack().PushString(name);
  call.RunPushed(1, 1);
  call.Stack().SetEntry(-3);
}

void LuaState::PreloadModule(std::string_view name, ScriptFunction open) {
  const LuaCall call(*this);
  // The first of Lua's standard loaders looks in this table, so a preloaded module is found before
  // the file loader is asked.
  PushPackageTable(_raw, "_PRELOAD");
  call.Stack().PushString(name);
  lua_pushcfunction(_raw, open);
  call.Stack().SetEntry(-3);
}

void LuaState::RegisterWaitFunctions(Behaviour& host) {
  // StartRoutine reads the host through RoutineHost, so it is set before scripts are given the
  // functions that start routines.
  _routineHost = &host;
  LuaCall call(*this);
  PushSlot(_raw, Slot::AddWaitFunctions);
  PushWaitSupport(_raw);
  call.RunPushed(1, 0);
}

// RegisterWaitFunctions must have been called first.
Behaviour& LuaState::RoutineHost() const { return *_routineHost; }

void LuaState::Start() {
  const LuaTableRef loaders = Require("package").Get<LuaTableRef>("loaders");
  const LuaCall call(loaders);
  call.Stack().PushFunction(&LoadModule, "require");
  // Loader 2 is Lua's own search for script files, which this replaces. Loader 1, for preloaded
  // modules, keeps its place ahead of it.
  call.Stack().SetItem(-2, 2);
}

int LuaState::LoadModule(lua_State* state) {
  const LuaStack stack(state);
  // "Game.UI.Login" is looked up as "Game/UI/Login".
  const std::string fileName = ReplaceAll(stack.ReadString(1), ".", "/");
  if (const auto script = Current()._loader->ReadFile(fileName)) {
    // A loader gives the compiled chunk and leaves running it to `require`. A script that does not
    // compile raises an error here, so the later loaders are not tried.
    PushChunk(state, *script, ChunkName(fileName));
  } else {
    // A string means not found; `require` adds it to its own message if the other loaders fail
    // too.
    stack.PushString(fmt::format("\n\tno script '{}'", fileName));
  }
  return 1;
}

void LuaState::DoFile(std::string_view fileName) {
  // Unlike `require`, this reads and runs the script again on each call, and dots in the name are
  // left alone.
  const auto script = _loader->ReadFile(fileName);
  if (!script) Raise(ErrorKind::Script, "cannot open the script '{}'", fileName);
  LuaCall call(*this);
  PushChunk(_raw, *script, ChunkName(fileName));
  call.Run();
}

LuaValue LuaState::DoString(std::string_view script, std::string_view name) {
  LuaCall call(*this);
  PushChunk(_raw, script, name);
  return call.Run<LuaValue>();
}

LuaTableRef LuaState::Require(std::string_view module) {
  return GetFunction("require").Call<LuaTableRef>(module);
}

LuaFunctionRef LuaState::GetFunction(std::string_view name, bool logMiss) {
  LuaCall call(*this);
  const LuaStack stack = call.Stack();
  lua_pushvalue(_raw, LUA_GLOBALSINDEX);
  // Raw, so that a script which makes unknown globals an error does not turn a miss into one.
  for (const std::string_view key : Split(name, '.')) {
    const bool isTable = lua_istable(_raw, -1);
    stack.PushString(key);
    // For "UI.Login.Open" with no table `UI`, the first step gives nil, and so do the rest, since
    // nil is not a table either. The loop thus ends in a miss without an error.
    isTable ? lua_rawget(_raw, -2) : stack.PushNil();
  }
  if (lua_isfunction(_raw, -1)) return LuaFunctionRef(stack, -1);
  if (logMiss) Console::Log(fmt::format("Lua function {} does not exist", name));
  return {};
}

LuaTableRef LuaState::Globals() { return LuaTableRef(LuaStack(_raw), LUA_GLOBALSINDEX); }

LuaTableRef LuaState::NewTable() {
  const LuaCall call(*this);
  call.Stack().PushTable(0, 0);
  return LuaTableRef(call.Stack(), -1);
}

void LuaState::CollectGarbage() {
  // Protected, because a script's finaliser may raise an error.
  LuaCall call(*this);
  lua_pushcfunction(_raw, [](lua_State* state) { return lua_gc(state, LUA_GCCOLLECT, 0); });
  call.Run();
}

void LuaState::ClearProfilerSamples() {
  LuaCall call(*this);
  PushSlot(_raw, Slot::ClearSamples);
  call.Run();
}

void LuaState::Forget(Object& destroyed) {
  PushFromSlot(_raw, Slot::Objects, &destroyed);
  // There is no proxy if the object never reached a script, or if Lua has already collected its
  // userdata.
  if (Proxy* proxy = Proxy::At(_raw, -1)) {
    proxy->object = {};
    // The entry has to go, because a later object may be given the same address and would be taken
    // for this one.
    lua_pushnil(_raw);
    StoreInSlot(_raw, Slot::Objects, &destroyed);
    lua_pop(_raw, 1);
  }
  lua_pop(_raw, 1);
}

void LuaState::OnDispose() {
  Graveyard::Leaving().Remove(_graveyardListener);
  // Inside a call, lua_close would free the stack that the call is running on, so closing waits
  // for the outermost call to return.
  if (!_innermostCall) FinishClosing();
}

void LuaState::FinishClosing() {
  // Finalisers may still call in, and must not find the state finished a second time.
  if (std::exchange(_isClosing, true)) return;
  lua_close(_raw);
  _raw = nullptr;
  update.Clear();
  lateUpdate.Clear();
  fixedUpdate.Clear();
  _loader = nullptr;
  _routineHost = nullptr;
  // Cleared after lua_close, so that finalisers can still reach the state through Current. From
  // here on a new state can be opened.
  s_current = nullptr;
}

}  // namespace Engine
