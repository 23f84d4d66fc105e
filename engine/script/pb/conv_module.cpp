/*
 * Converts single numbers between their value and the unsigned 64-bit number that stands for it on
 * the wire, with one encode and one decode function for each field type. Both directions go
 * through the shared number check and push, and follow the current state's choice of int64 form.
 */
#include "engine/script/pb/scalars.h"
#include "engine/script/state/lua_modules.h"

namespace Engine::Pb {
namespace {

template <FieldType Type>
int Encode(lua_State* lua) {
  const std::uint64_t number = CheckNumber(lua, 1, Type);
  const Int64Form form = State::CurrentOptions(lua).int64Form;
  // A negative int32 fills all 64 bits, which a Lua number holds exactly only with its sign.
  const bool keepsSign = Type == FieldType::Int32 && form == Int64Form::Number;
  // As an unsigned number, -1 is 2^64 - 1, which a double rounds to 2^64; pushed as an Int64 it
  // stays -1.
  PushNumber(lua, keepsSign ? FieldType::Int64 : FieldType::UInt64, number, form);
  return 1;
}

template <FieldType Type>
int Decode(lua_State* lua) {
  // The argument is wire bits, whatever `Type` is; only the push interprets them.
  const std::uint64_t number = CheckNumber(lua, 1, FieldType::UInt64);
  PushNumber(lua, Type, number, State::CurrentOptions(lua).int64Form);
  return 1;
}

constexpr luaL_Reg Functions[] = {
    {"encode_int32", Encode<FieldType::Int32>},
    {"decode_int32", Decode<FieldType::Int32>},
    {"encode_uint32", Encode<FieldType::UInt32>},
    {"decode_uint32", Decode<FieldType::UInt32>},
    {"encode_sint32", Encode<FieldType::SInt32>},
    {"decode_sint32", Decode<FieldType::SInt32>},
    {"encode_sint64", Encode<FieldType::SInt64>},
    {"decode_sint64", Decode<FieldType::SInt64>},
    {"encode_float", Encode<FieldType::Float>},
    {"decode_float", Decode<FieldType::Float>},
    {"encode_double", Encode<FieldType::Double>},
    {"decode_double", Decode<FieldType::Double>},
    {},
};

}  // namespace

int OpenConv(lua_State* lua) {
  luaL_newlib(lua, Functions);
  return 1;
}

}  // namespace Engine::Pb
