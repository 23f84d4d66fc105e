/*
 * Reads, checks and pushes Lua values through the C interface. TypeAt sorts a value into a kind,
 * the Is methods answer without raising, and the Read methods convert or raise an argument error
 * through Reject. Shapes and byte arrays are recognised by metatables kept in slots, engine
 * objects by their proxies, and 64-bit integers by a Lua function that vets C data. The proxies
 * and their metatables are made on first use and then found again by address. Read views point
 * into Lua's memory, so they hold only while the value stays alive there.
 */
#include "engine/script/lua_stack.h"

#include <array>
#include <cmath>
#include <cstring>
#include <new>

#include "engine/reflect/modules.h"
#include "engine/script/registry.h"

namespace Engine {
namespace {

// LuaJIT's type of 64-bit integers and other C data, which its headers do not name.
constexpr int CDataType = 10;

struct ShapeInfo {
  std::string_view name;
  std::array<const char*, 4> fields;
  std::size_t count;
  // The fields after these may be left out.
  std::size_t required;
};

// Indexed by LuaStack::Shape, so the order must match that enum. {x = 1, y = 2} serves as a
// Vector3, as 2 fields are enough; a Color may lack `a`, but a Color32 may not.
constexpr std::array<ShapeInfo, 5> Shapes = {{
    {"Vector2", {"x", "y"}, 2, 2},
    {"Vector3", {"x", "y", "z"}, 3, 2},
    {"Color", {"r", "g", "b", "a"}, 4, 3},
    {"Color32", {"r", "g", "b", "a"}, 4, 4},
    {"Rect", {"x", "y", "width", "height"}, 4, 4},
}};

const ShapeInfo& InfoOf(LuaStack::Shape shape) { return Shapes[static_cast<int>(shape)]; }

Slot SlotOf(LuaStack::Shape shape) {
  // Relies on the shape slots following FirstShape in the order of the Shape enum.
  return static_cast<Slot>(static_cast<int>(Slot::FirstShape) + static_cast<int>(shape));
}

bool HasMetatable(lua_State* state, int index, Slot slot) {
  // Nothing is pushed when there is no metatable, so this return leaves the stack level.
  if (!lua_getmetatable(state, index)) return false;
  PushSlot(state, slot);
  const bool same = lua_rawequal(state, -1, -2);
  lua_pop(state, 2);
  return same;
}

// Reads the leading fields that the table has, and gives their number.
std::size_t ReadFields(lua_State* state, int table, const ShapeInfo& info,
                       std::span<float> numbers) {
  if (!lua_istable(state, table)) return 0;
  for (std::size_t i = 0; i < info.count; ++i) {
    lua_pushstring(state, info.fields[i]);
    // Raw, so no metamethod runs or raises here. `table` must be an absolute index, because the
    // key just pushed shifts the relative ones.
    lua_rawget(state, table);
    const bool present = lua_type(state, -1) == LUA_TNUMBER;
    if (present) numbers[i] = static_cast<float>(lua_tonumber(state, -1));
    lua_pop(state, 1);
    // Stops at the first gap: with x and z but no y the count is 1. The numbers from there on keep
    // what the caller put in them. A numeric string counts as a gap.
    if (!present) return i;
  }
  return info.count;
}

[[gnu::noinline]] bool ToInt64(lua_State* state, int index, std::int64_t& value) {
  if (lua_type(state, index) != CDataType) return false;
  lua_pushvalue(state, index);
  PushSlot(state, Slot::ToInt64);
  lua_insert(state, -2);
  // The slot's Lua function decides: only a call that succeeds and returns C data counts as an
  // integer. An error message or other result is popped below like a value.
  const bool isInteger = lua_pcall(state, 1, 1, 0) == 0 && lua_type(state, -1) == CDataType;
  // For C data, lua_topointer gives the address of the payload, here the eight bytes of the
  // integer.
  if (isInteger) std::memcpy(&value, lua_topointer(state, -1), sizeof value);
  lua_pop(state, 1);
  return isInteger;
}

// Looks the table up as a key in the Classes slot, which PushClass uses the other way round, from
// type to class table. A table that is no class finds nil, which lua_touserdata turns into null.
const TypeInfo* ToClass(lua_State* state, int index) {
  if (!lua_istable(state, index)) return nullptr;
  lua_pushvalue(state, index);
  PushSlot(state, Slot::Classes);
  lua_insert(state, -2);
  lua_rawget(state, -2);
  const auto* type = static_cast<const TypeInfo*>(lua_touserdata(state, -1));
  lua_pop(state, 2);
  return type;
}

// Leaves the metatable on top, made at the first use of a type and then cached under the type's
// address. PushObject relies on it still being there after StoreInSlot.
void PushMetatable(lua_State* state, const TypeInfo& type) {
  PushFromSlot(state, Slot::Metatables, &type);
  if (!lua_isnil(state, -1)) return;
  lua_pop(state, 1);
  PushSlot(state, Slot::MakeMetatable);
  lua_pushlightuserdata(state, const_cast<TypeInfo*>(&type));
  lua_pushstring(state, type.name.c_str());
  if (lua_pcall(state, 2, 1, 0) != 0) Raise(ErrorKind::Script, "{}", lua_tostring(state, -1));
  StoreInSlot(state, Slot::Metatables, &type);
}

}  // namespace

int LuaStack::Top() const { return lua_gettop(_state); }

void LuaStack::Pop(int count) const { lua_pop(_state, count); }

bool LuaStack::IsNil(int index) const { return lua_isnoneornil(_state, index); }

LuaStack::Type LuaStack::TypeAt(int index) const {
  std::int64_t unused;
  switch (lua_type(_state, index)) {
    // An index past the top counts as nil, so an omitted argument equals an explicit nil.
    case LUA_TNONE:
    case LUA_TNIL:
      return Type::Nil;
    case LUA_TBOOLEAN:
      return Type::Boolean;
    case LUA_TNUMBER:
      return Type::Number;
    case LUA_TSTRING:
      return Type::String;
    case LUA_TTABLE:
      return Type::Table;
    case LUA_TFUNCTION:
      return Type::Function;
    case LUA_TUSERDATA:
      if (Proxy::At(_state, index)) return Type::Object;
      return HasMetatable(_state, index, Slot::ByteArray) ? Type::Bytes : Type::Other;
    default:
      // Coroutines, light userdata and C data that is no 64-bit integer end up as Other.
      return ToInt64(_state, index, unused) ? Type::Int64 : Type::Other;
  }
}

// Goes from the special to the general, since to Lua a class or a shape is just a table. The proxy
// keeps its type after the object is gone, which allows "destroyed" before the name.
std::string LuaStack::Describe(int index) const {
  if (const Proxy* proxy = Proxy::At(_state, index)) {
    return (proxy->object ? "" : "destroyed ") + proxy->type->name;
  }
  if (const TypeInfo* type = ToClass(_state, index)) return "the class " + type->name;
  for (std::size_t shape = 0; shape < Shapes.size(); ++shape) {
    if (HasShapeClass(index, static_cast<Shape>(shape))) return std::string(Shapes[shape].name);
  }
  if (TypeAt(index) == Type::Bytes) return "ByteArray";
  return IsNil(index) ? "nil" : luaL_typename(_state, index);
}

void LuaStack::LimitArguments(int most) const {
  if (const int count = lua_gettop(_state); count > most) [[unlikely]] {
    Raise(ErrorKind::Argument, "wrong argument count (at most {} expected, got {})", most, count);
  }
}

// Callers count on this not returning. A positive index is reported as the argument's position, a
// negative one just as "value". A number is quoted, since its type would not explain a range
// error: "bad argument #2 (number from 0 to 255 expected, got the number 300)".
void LuaStack::Reject(int index, std::string_view expected) const {
  const bool isNumber = lua_type(_state, index) == LUA_TNUMBER;
  Raise(ErrorKind::Argument, "bad {} ({} expected, got {})",
        index > 0 ? fmt::format("argument #{}", index) : "value", expected,
        isNumber ? fmt::format("the number {}", lua_tonumber(_state, index)) : Describe(index));
}

bool LuaStack::ReadBoolean(int index) const {
  if (!lua_isboolean(_state, index)) Reject(index, "boolean");
  return lua_toboolean(_state, index);
}

double LuaStack::ReadNumber(int index) const {
  if (lua_type(_state, index) == LUA_TNUMBER) [[likely]] {
    return lua_tonumber(_state, index);
  }
  std::int64_t value;
  if (!ToInt64(_state, index, value)) Reject(index, "number");
  // An integer beyond 2^53 may be rounded to a nearby double.
  return static_cast<double>(value);
}

std::int64_t LuaStack::ReadInteger(int index, std::int64_t least, std::int64_t most) const {
  std::int64_t value = 0;
  bool fits = true;
  if (lua_type(_state, index) == LUA_TNUMBER) [[likely]] {
    const double number = lua_tonumber(_state, index);
    // Tested before the cast, which is undefined for a double out of range. NaN fails both
    // comparisons; -2^63 fits, 2^63 does not.
    fits = number >= -0x1p63 && number < 0x1p63;
    // Drops the fraction before the limits are checked: 2.9 becomes 2, and -0.5 becomes 0 and
    // passes a minimum of 0.
    if (fits) value = static_cast<std::int64_t>(number);
  } else if (!ToInt64(_state, index, value)) {
    Reject(index, "number");
  }
  if (!fits || value < least || value > most) [[unlikely]] {
    Reject(index, fmt::format("number from {} to {}", least, most));
  }
  return value;
}

std::int64_t LuaStack::ReadEnum(int index, const TypeInfo& type) const {
  const std::int64_t value = ReadInteger(index, INT32_MIN, INT32_MAX);
  // An open enum takes any 32-bit value, a closed one just its members.
  if (!type.isOpen && !type.FindEnumMember(value)) {
    Reject(index, fmt::format("one of the {} values {}", type.name, type.ListEnumMembers()));
  }
  return value;
}

std::string_view LuaStack::ReadString(int index) const {
  std::size_t size = 0;
  // Also accepts a number, which Lua then converts to a string in place on the stack. The explicit
  // size keeps embedded zero bytes.
  const char* text = lua_tolstring(_state, index, &size);
  if (!text) Reject(index, "string");
  return {text, size};
}

std::string_view LuaStack::ReadBytes(int index) const {
  // The kind is checked first, so a number is rejected here, unlike in ReadString.
  const Type type = TypeAt(index);
  if (type == Type::String) return ReadString(index);
  if (type != Type::Bytes) Reject(index, "ByteArray or string");
  return {static_cast<const char*>(lua_touserdata(_state, index)), lua_objlen(_state, index)};
}

void LuaStack::ReadShape(int index, Shape shape, std::span<float> numbers) const {
  const ShapeInfo& info = InfoOf(shape);
  if (ReadFields(_state, Absolute(index), info, numbers) < info.required) Reject(index, info.name);
}

Object& LuaStack::ReadObject(int index, const TypeInfo& type) const {
  const Proxy* proxy = Proxy::At(_state, index);
  // The pointer comparison spares IsA in the common case of an exact type. A destroyed object is
  // rejected, whereas ReadOptionalObject gives null for it.
  if (!proxy || !proxy->object || (proxy->type != &type && !proxy->type->IsA(type))) [[unlikely]] {
    Reject(index, type.name);
  }
  return *proxy->object.Identity();
}

Object* LuaStack::ReadOptionalObject(int index, const TypeInfo& type) const {
  if (IsNil(index)) return nullptr;
  if (!IsObject(index, type)) Reject(index, type.name);
  const Handle& object = Proxy::At(_state, index)->object;
  return object ? object.Identity() : nullptr;
}

const TypeInfo& LuaStack::ReadClass(int index) const {
  const TypeInfo* type = ToClass(_state, index);
  if (!type) Reject(index, "class");
  return *type;
}

bool LuaStack::IsInteger(int index, Fit fit) const {
  const Type type = TypeAt(index);
  if (type != Type::Number) return type == Type::Int64;
  const double number = lua_tonumber(_state, index);
  // A loose fit takes 2.5 too, which ReadInteger would cut to 2; an exact fit wants a whole
  // number.
  return fit == Fit::Loose || number == std::trunc(number);
}

bool LuaStack::IsShape(int index, Shape shape, Fit fit) const {
  // An exact fit asks for the shape's metatable; a loose one takes any table with the required
  // fields.
  if (fit == Fit::Exact) return HasShapeClass(index, shape);
  std::array<float, 4> unused;
  return ReadFields(_state, Absolute(index), InfoOf(shape), unused) >= InfoOf(shape).required;
}

bool LuaStack::HasShapeClass(int index, Shape shape) const {
  return HasMetatable(_state, index, SlotOf(shape));
}

bool LuaStack::IsObject(int index, const TypeInfo& type) const {
  const Proxy* proxy = Proxy::At(_state, index);
  return proxy && proxy->type->IsA(type);
}

bool LuaStack::IsClass(int index) const { return ToClass(_state, index); }

void LuaStack::PushCopy(int index) const { lua_pushvalue(_state, index); }

void LuaStack::PushNil() const { lua_pushnil(_state); }

void LuaStack::PushBoolean(bool value) const { lua_pushboolean(_state, value); }

void LuaStack::PushNumber(double value) const { lua_pushnumber(_state, value); }

void LuaStack::PushInt64(std::int64_t value) const {
  // The C interface cannot make C data, so Lua makes a fresh integer and its bytes are filled in.
  PushSlot(_state, Slot::MakeInt64);
  if (lua_pcall(_state, 0, 1, 0) != 0) Raise(ErrorKind::Script, "{}", lua_tostring(_state, -1));
  std::memcpy(const_cast<void*>(lua_topointer(_state, -1)), &value, sizeof value);
}

void LuaStack::PushInt64List(std::span<const std::int64_t> values) const {
  PushSlot(_state, Slot::MakeInt64List);
  // The values travel as one string of raw bytes with their count, so one protected call builds
  // the list: 3 values give 24 bytes and the number 3.
  lua_pushlstring(_state, reinterpret_cast<const char*>(values.data()), values.size_bytes());
  lua_pushinteger(_state, static_cast<lua_Integer>(values.size()));
  if (lua_pcall(_state, 2, 1, 0) != 0) Raise(ErrorKind::Script, "{}", lua_tostring(_state, -1));
}

void LuaStack::PushString(std::string_view text) const {
  // An empty view may hold a null pointer, so a literal stands in for it.
  lua_pushlstring(_state, text.empty() ? "" : text.data(), text.size());
}

void LuaStack::PushBytes(std::string_view bytes) const {
  // The userdata is exactly as large as the data, because ReadBytes takes the length from
  // lua_objlen.
  bytes.copy(static_cast<char*>(lua_newuserdata(_state, bytes.size())), bytes.size());
  PushSlot(_state, Slot::ByteArray);
  lua_setmetatable(_state, -2);
}

void LuaStack::PushShape(Shape shape, std::span<const float> numbers) const {
  lua_createtable(_state, 0, static_cast<int>(numbers.size()));
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    lua_pushnumber(_state, numbers[i]);
    lua_setfield(_state, -2, InfoOf(shape).fields[i]);
  }
  // Attached after the fields, so that lua_setfield above cannot meet a metamethod.
  PushSlot(_state, SlotOf(shape));
  lua_setmetatable(_state, -2);
}

void LuaStack::PushObject(Object* object) const {
  if (!object || !object->IsAlive()) return PushNil();
  // An object that already has a proxy gets the same one again, so a script sees one identity per
  // object.
  PushFromSlot(_state, Slot::Objects, object);
  if (!lua_isnil(_state, -1)) return;
  Pop();

  const TypeInfo& type = Modules::DescribedTypeOf(*object);
  PushMetatable(_state, type);
  auto* proxy = static_cast<Proxy*>(lua_newuserdata(_state, sizeof(Proxy)));
  new (proxy) Proxy{proxy, &type, Handle(object)};
  // Puts the userdata under its metatable, since lua_setmetatable takes the metatable from the
  // top.
  lua_insert(_state, -2);
  lua_setmetatable(_state, -2);
  StoreInSlot(_state, Slot::Objects, object);
}

void LuaStack::PushClass(const TypeInfo& type) const { PushFromSlot(_state, Slot::Classes, &type); }

// Upvalue 1 is the name and upvalue 2 the context, which Context reads; it may be called just from
// functions pushed with one. A destroyed context still fills its place, as nil, so the count of 2
// holds.
void LuaStack::PushFunction(ScriptFunction function, std::string_view name, Object* context) const {
  PushString(name);
  if (context) PushObject(context);
  lua_pushcclosure(_state, function, context ? 2 : 1);
}

Object& LuaStack::Context() const { return ReadObject(lua_upvalueindex(2), TypeOf<Object>()); }

void LuaStack::PushTable(int items, int entries) const { lua_createtable(_state, items, entries); }

int LuaStack::Length(int table) const { return static_cast<int>(lua_objlen(_state, table)); }

void LuaStack::PushItem(int table, int position) const { lua_rawgeti(_state, table, position); }

void LuaStack::SetItem(int table, int position) const { lua_rawseti(_state, table, position); }

void LuaStack::SetEntry(int table) const {
  // Lua would raise its own error here, possibly outside any protected call.
  const int type = lua_type(_state, -2);
  if (type == LUA_TNIL || (type == LUA_TNUMBER && std::isnan(lua_tonumber(_state, -2)))) {
    Reject(-2, "table key");
  }
  // Pops key and value and bypasses `__newindex`. A relative `table` counts with both still on the
  // stack, hence -3 in LuaTableRef::Set.
  lua_rawset(_state, table);
}

bool LuaStack::NextEntry(int table) const {
  if (!lua_next(_state, table)) return false;
  // Reading a number key as a string would convert it in place and upset the next lua_next, so the
  // caller gets a copy: key, value becomes key, copy, value.
  lua_pushvalue(_state, -2);
  lua_insert(_state, -2);
  return true;
}

}  // namespace Engine
