#include <utility>

#include "engine/core/error.h"
#include "engine/script/pb/data.h"
#include "engine/script/pb/messages.h"
#include "engine/script/state/lua_modules.h"

namespace Engine::Pb {
namespace {

// Gives the call exactly `count` arguments, so that what it pushes is never taken for one.
Context Begin(lua_State* lua, int count) {
  lua_settop(lua, count);
  return Context(lua);
}

const Type* FindType(const Context& context) {
  return context.state.schema.Find(CheckData(context.lua, 1));
}

const Type& CheckType(const Context& context) {
  if (const Type* type = FindType(context)) return *type;
  RejectArgument(context.lua, 1,
                 fmt::format("type '{}' does not exists", CheckData(context.lua, 1)));
}

const Type& CheckKnownType(const Context& context) {
  if (const Type* type = FindType(context)) return *type;
  RejectArgument(context.lua, 1, "type not found");
}

// The second argument is the field's name or its number.
const Field* FindField(lua_State* lua, const Type* type) {
  if (!type) return nullptr;
  if (lua_isnumber(lua, 2)) return type->table->WithNumber(lua_tointeger(lua, 2));
  luaL_checktype(lua, 2, LUA_TSTRING);
  return type->table->WithName(lua_topointer(lua, 2));
}

void ForgetDefaults(const Context& context, const Name& type) {
  lua_pushnil(context.lua);
  context.PutOn(Shelf::Defaults, type.slot);
}

int Load(lua_State* lua) {
  const std::string_view bytes = HoldData(lua, 1);
  const Context context = Begin(lua, 1);
  auto [declarations, position] =
      ReadDescriptors(bytes, [&](std::string_view text) { return context.MakeName(text); });
  if (declarations) {
    for (Declaration& declaration : *declarations) {
      ForgetDefaults(context, declaration.name);
      context.state.schema.Add(std::move(declaration));
    }
  }
  lua_pushboolean(lua, declarations.has_value());
  lua_pushinteger(lua, static_cast<lua_Integer>(position) + 1);
  return 2;
}

int LoadFile(lua_State* lua) {
  luaL_checkstring(lua, 1);
  if (const int results = ReadFile(lua); results > 1) return results;
  lua_replace(lua, 1);
  return Load(lua);
}

int Clear(lua_State* lua) {
  const Context context = Begin(lua, 2);
  Schema& schema = context.state.schema;
  if (lua_isnil(lua, 1)) {
    schema.Clear();
    context.EmptyShelves();
  } else if (const Type* type = FindType(context)) {
    if (lua_isnil(lua, 2)) {
      schema.Remove(*type);
    } else if (const Field* field = FindField(lua, type)) {
      schema.Remove(*type, *field);
    }
    ForgetDefaults(context, type->name);
  }
  return 0;
}

// Lends the state's writer to `encode`, so that a hook which encodes too gets another one. The
// result is appended to the buffer that is the third argument, when there is one.
template <class Encode>
int PushEncoded(const Context& context, Buffer* buffer, Encode encode) {
  Writer writer = std::exchange(context.state.spareWriter, {});
  encode(writer);
  if (buffer) {
    buffer->writer.Write(writer.Bytes());
    lua_pushvalue(context.lua, 3);
  } else {
    PushBytes(context.lua, writer.Bytes());
  }
  writer.Truncate(0);
  context.state.spareWriter = std::move(writer);
  return 1;
}

int Encode(lua_State* lua) {
  const Context context = Begin(lua, 3);
  Buffer* buffer = ToObject<Buffer>(lua, 3);
  const Type& type = CheckType(context);
  return PushEncoded(context, buffer, [&](Writer& writer) { EncodeTable(context, type, writer); });
}

int Pack(lua_State* lua) {
  const int last = std::max(lua_gettop(lua), 1);
  const Context context = Begin(lua, last);
  const Type& type = CheckType(context);
  return PushEncoded(context, nullptr,
                     [&](Writer& writer) { EncodeArguments(context, type, last, writer); });
}

int Decode(lua_State* lua) {
  const Context context = Begin(lua, 3);
  const std::string_view bytes = lua_isnil(lua, 2) ? "" : HoldData(lua, 2);
  DecodeTable(context, CheckType(context), bytes, lua_istable(lua, 3) ? 3 : 0);
  return 1;
}

int Unpack(lua_State* lua) {
  const Context context = Begin(lua, 2);
  const std::string_view bytes = lua_isnil(lua, 2) ? "" : HoldData(lua, 2);
  return DecodeResults(context, CheckType(context), bytes);
}

int PushType(const Context& context, const Type* type) {
  if (!type) return 0;
  const Kind kind = type->table->kind;
  const std::string_view name = type->name.text;
  context.Push(type->name);
  PushBytes(context.lua, name.substr(name.rfind('.') + 1));
  PushBytes(context.lua, kind == Kind::Message ? "message" : kind == Kind::Enum ? "enum" : "map");
  return 3;
}

int DescribeType(lua_State* lua) {
  const Context context = Begin(lua, 1);
  return PushType(context, FindType(context));
}

int NextType(lua_State* lua) {
  const Context context = Begin(lua, 2);
  return PushType(context, context.state.schema.FirstAfter(ToData(lua, 2).value_or("")));
}

int Types(lua_State* lua) {
  lua_pushcfunction(lua, NextType);
  return 1;
}

int PushField(const Context& context, const Field* field) {
  if (!field) return 0;
  lua_State* lua = context.lua;
  context.Push(field->name);
  lua_pushinteger(lua, field->number);
  field->target ? context.Push(field->targetName) : PushBytes(lua, InfoOf(field->type).name);
  field->defaultText ? PushBytes(lua, *field->defaultText) : lua_pushnil(lua);
  PushBytes(lua, field->isPacked ? "packed" : field->isRepeated ? "repeated" : "optional");
  if (!field->IsInOneof()) return 5;
  context.Push(field->oneofName);
  lua_pushinteger(lua, field->oneofIndex);
  return 7;
}

int DescribeField(lua_State* lua) {
  const Context context = Begin(lua, 2);
  return PushField(context, FindField(lua, FindType(context)));
}

// Walks the names as they were when the loop began, so that the loop may clear fields.
int NextField(lua_State* lua) {
  const Context context = Begin(lua, 0);
  const Type* type = context.state.schema.Find(CheckData(lua, lua_upvalueindex(3)));
  while (type) {
    const int position = static_cast<int>(lua_tointeger(lua, lua_upvalueindex(1))) + 1;
    lua_rawgeti(lua, lua_upvalueindex(2), position);
    if (lua_isnil(lua, -1)) break;
    const Field* field = type->table->WithName(lua_topointer(lua, -1));
    lua_pop(lua, 1);
    lua_pushinteger(lua, position);
    lua_replace(lua, lua_upvalueindex(1));
    if (field) return PushField(context, field);
  }
  return 0;
}

int Fields(lua_State* lua) {
  const Context context = Begin(lua, 1);
  lua_pushinteger(lua, 0);
  lua_newtable(lua);
  if (const Type* type = FindType(context)) {
    int count = 0;
    for (const Field& field : type->table->Fields()) {
      context.Push(field.name);
      lua_rawseti(lua, -2, ++count);
    }
  }
  lua_pushvalue(lua, 1);
  lua_pushcclosure(lua, NextField, 3);
  return 1;
}

int Enum(lua_State* lua) {
  const Context context = Begin(lua, 2);
  const Field* value = FindField(lua, FindType(context));
  if (!value) return 0;
  lua_isnumber(lua, 2) ? context.Push(value->name) : lua_pushinteger(lua, value->number);
  return 1;
}

// Gives the table that was in force before the call.
int Defaults(lua_State* lua) {
  const bool changes = lua_gettop(lua) >= 2;
  const Context context = Begin(lua, 2);
  const std::string_view name = CheckData(lua, 1);
  int slot = name == "*array" ? Context::ArraySlot : name == "*map" ? Context::MapSlot : 0;
  if (slot == 0) {
    const Type& type = CheckKnownType(context);
    slot = type.name.slot;
    PushDefaults(context, type);
  } else if (!context.PushFrom(Shelf::Defaults, slot) && !changes) {
    lua_newtable(lua);
    lua_pushvalue(lua, -1);
    context.PutOn(Shelf::Defaults, slot);
  }
  if (changes) {
    lua_istable(lua, 2) ? lua_pushvalue(lua, 2) : lua_pushnil(lua);
    context.PutOn(Shelf::Defaults, slot);
  }
  return 1;
}

// Gives the hook that was in force before the call.
template <Shelf Hooks>
int Hook(lua_State* lua) {
  const bool changes = lua_gettop(lua) >= 2;
  const Context context = Begin(lua, 2);
  const int slot = CheckKnownType(context).name.slot;
  if (!lua_isnil(lua, 2)) luaL_checktype(lua, 2, LUA_TFUNCTION);
  context.PushFrom(Hooks, slot);
  if (changes) {
    lua_pushvalue(lua, 2);
    context.PutOn(Hooks, slot);
  }
  return 1;
}

// The letter of a type or a wire type, and the type of a letter; "!" for neither.
std::string_view TranslateFormat(const Context& context, std::string_view name) {
  for (const FieldTypeInfo& info : std::span(FieldTypes).subspan<1>()) {
    const std::string_view letter(&info.letter, 1);
    if (name == info.name) return letter;
    if (name == letter) return info.name;
  }
  if (name == NameOf(WireType::Varint)) return "v";
  if (name == NameOf(WireType::Fixed32)) return "d";
  if (name == NameOf(WireType::Fixed64)) return "q";
  return context.state.schema.Find(name) ? "message" : "!";
}

int TypeFormat(lua_State* lua) {
  const Context context = Begin(lua, 1);
  PushBytes(lua, TranslateFormat(context, CheckData(lua, 1)));
  return 1;
}

int SetOption(lua_State* lua) {
  const char* name = luaL_checkstring(lua, 1);
  if (!State::PushCurrent(lua).options.Set(name)) {
    RejectArgument(lua, 1, fmt::format("invalid option '{}'", name));
  }
  return 0;
}

constexpr luaL_Reg Functions[] = {
    {"load", Load},
    {"loadfile", LoadFile},
    {"clear", Clear},
    {"encode", Encode},
    {"decode", Decode},
    {"pack", Pack},
    {"unpack", Unpack},
    {"type", DescribeType},
    {"types", Types},
    {"field", DescribeField},
    {"fields", Fields},
    {"enum", Enum},
    {"defaults", Defaults},
    {"hook", Hook<Shelf::DecodeHooks>},
    {"encode_hook", Hook<Shelf::EncodeHooks>},
    {"state", State::Swap},
    {"typefmt", TypeFormat},
    {"option", SetOption},
    {},
};

}  // namespace

int Open(lua_State* lua) {
  luaL_newlib(lua, Functions);
  AddDataFunctions(lua);
  return 1;
}

}  // namespace Engine::Pb
