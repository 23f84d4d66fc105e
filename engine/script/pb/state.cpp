/*
 * Holds the module's current state, with its options and schema, in the Lua registry and creates
 * it on first use. The state's environment table is the store: it maps each name to a slot and
 * back, and holds the shelves where defaults and hooks lie by slot. A Context puts the state and
 * its store on the stack and pins the schema, and its methods then reach the store by a fixed
 * index. Scripts swap the current state through `setdefault`.
 */
#include "engine/script/pb/state.h"

#include "engine/script/pb/data.h"

namespace Engine::Pb {
namespace {

constexpr const char* CurrentKey = "pb.current";

template <auto Member, auto Value>
void Assign(Options& options) {
  options.*Member = Value;
}

// Names that set the same member override one another, so the last one applied counts.
constexpr std::pair<std::string_view, void (*)(Options&)> Choices[] = {
    {"enum_as_name", Assign<&Options::enumAsValue, false>},
    {"enum_as_value", Assign<&Options::enumAsValue, true>},
    {"int64_as_number", Assign<&Options::int64Form, Int64Form::Number>},
    {"int64_as_string", Assign<&Options::int64Form, Int64Form::Decimal>},
    {"int64_as_hexstring", Assign<&Options::int64Form, Int64Form::Hexadecimal>},
    {"auto_default_values", Assign<&Options::defaultsForm, DefaultsForm::Automatic>},
    {"no_default_values", Assign<&Options::defaultsForm, DefaultsForm::None>},
    {"use_default_values", Assign<&Options::defaultsForm, DefaultsForm::Values>},
    {"use_default_metatable", Assign<&Options::defaultsForm, DefaultsForm::Metatable>},
    {"no_encode_default_values", Assign<&Options::encodeDefaultValues, false>},
    {"encode_default_values", Assign<&Options::encodeDefaultValues, true>},
    {"no_decode_default_array", Assign<&Options::decodeDefaultArray, false>},
    {"decode_default_array", Assign<&Options::decodeDefaultArray, true>},
    {"no_decode_default_message", Assign<&Options::decodeDefaultMessage, false>},
    {"decode_default_message", Assign<&Options::decodeDefaultMessage, true>},
    {"no_encode_order", Assign<&Options::encodeOrder, false>},
    {"encode_order", Assign<&Options::encodeOrder, true>},
    {"disable_hooks", Assign<&Options::decodeHooks, false>},
    {"enable_hooks", Assign<&Options::decodeHooks, true>},
    {"disable_enchooks", Assign<&Options::encodeHooks, false>},
    {"enable_enchooks", Assign<&Options::encodeHooks, true>},
};

// Runs as the finaliser. The registry refers to the current state, so that one is not collected
// before Lua closes.
int Release(lua_State* lua) {
  State& state = CheckObject<State>(lua, 1);
  state.schema.Clear();
  state.spareWriter = {};
  return 0;
}

// `store` must be an absolute index, since each new table shifts the relative ones. The shelves
// have to be in place before the first name, whose slot is one past the store's length.
void PutEmptyShelves(lua_State* lua, int store) {
  for (const Shelf shelf : {Shelf::Defaults, Shelf::DecodeHooks, Shelf::EncodeHooks}) {
    lua_newtable(lua);
    lua_rawseti(lua, store, static_cast<int>(shelf));
  }
}

}  // namespace

bool Options::Set(std::string_view name) {
  for (const auto& [choice, assign] : Choices) {
    if (choice != name) continue;
    assign(*this);
    return true;
  }
  return false;
}

// Leaves the state on the stack for the caller to pop.
State& State::PushCurrent(lua_State* lua) {
  lua_getfield(lua, LUA_REGISTRYINDEX, CurrentKey);
  if (void* current = lua_touserdata(lua, -1)) return *static_cast<State*>(current);

  static constexpr luaL_Reg Members[] = {{"__gc", Release}, {"setdefault", Swap}, {}};
  PushClass(lua, ClassName, Members);
  // Drops the class and the nil that the registry gave.
  lua_pop(lua, 2);

  State& state = PushObject<State>(lua);
  lua_newtable(lua);
  PutEmptyShelves(lua, lua_gettop(lua));
  lua_setfenv(lua, -2);
  // Setting the registry field pops this copy, and the original remains as the result.
  lua_pushvalue(lua, -1);
  lua_setfield(lua, LUA_REGISTRYINDEX, CurrentKey);
  return state;
}

Options State::CurrentOptions(lua_State* lua) {
  const Options options = PushCurrent(lua).options;
  lua_pop(lua, 1);
  return options;
}

int State::Swap(lua_State* lua) {
  // Must be asked before PushCurrent, which would otherwise fill index 1 itself. No argument only
  // returns the current state; nil also clears it, so that the next use creates a fresh one.
  const bool replaces = !lua_isnone(lua, 1);
  if (!lua_isnoneornil(lua, 1)) CheckObject<State>(lua, 1);
  PushCurrent(lua);
  if (replaces) {
    lua_pushvalue(lua, 1);
    lua_setfield(lua, LUA_REGISTRYINDEX, CurrentKey);
  }
  return 1;
}

Context::Context(lua_State* lua)
    : lua(lua), state(State::PushCurrent(lua)), options(state.options), _pin(state.schema) {
  // State and store stay on the stack while the context is used, so a hook that swaps the current
  // state cannot get this one collected.
  lua_getfenv(lua, -1);
  _store = lua_gettop(lua);
}

Name Context::MakeName(std::string_view text) const {
  lua_pushlstring(lua, text.data(), text.size());
  lua_pushvalue(lua, -1);
  lua_rawget(lua, _store);
  // A missing entry reads as slot 0, which no name is given.
  Name name{std::string(text), static_cast<int>(lua_tointeger(lua, -1)), lua_topointer(lua, -2)};
  if (name.slot == 0) {
    name.slot = static_cast<int>(lua_objlen(lua, _store)) + 1;
    lua_pushvalue(lua, -2);
    // Storing the string under its slot keeps it from being collected, so its address remains a
    // valid identity.
    lua_rawseti(lua, _store, name.slot);
    lua_pushvalue(lua, -2);
    lua_pushinteger(lua, name.slot);
    lua_rawset(lua, _store);
  }
  lua_pop(lua, 2);
  return name;
}

// Pushes exactly one value, nil for an empty slot, which the caller must pop even when the result
// is false.
bool Context::PushFrom(Shelf shelf, int slot) const {
  lua_rawgeti(lua, _store, static_cast<int>(shelf));
  lua_rawgeti(lua, -1, slot);
  lua_remove(lua, -2);
  return !lua_isnil(lua, -1);
}

// Takes the value from the top of the stack; the shelf is slipped beneath it for the assignment,
// then popped.
void Context::PutOn(Shelf shelf, int slot) const {
  lua_rawgeti(lua, _store, static_cast<int>(shelf));
  lua_insert(lua, -2);
  lua_rawseti(lua, -2, slot);
  lua_pop(lua, 1);
}

// Names and their slots survive; only what lay on the shelves goes.
void Context::EmptyShelves() const { PutEmptyShelves(lua, _store); }

// Expects the value on top of the stack and passes the hook a copy. A result other than nil, even
// false, replaces the value; with nil, or without a hook, the value stays.
void Context::RunHook(Shelf shelf, const Type& type) const {
  if (PushFrom(shelf, type.name.slot)) {
    const Nesting nesting;
    lua_pushvalue(lua, -2);
    lua_call(lua, 1, 1);
  }
  lua_isnil(lua, -1) ? lua_pop(lua, 1) : lua_replace(lua, -2);
}

}  // namespace Engine::Pb
