// Scalars, between their Lua values and their form on the wire.
#pragma once

#include <optional>
#include <string_view>

#include "engine/script/pb/state.h"

namespace Engine::Pb {

// A value as the wire has it. A length-delimited one has its length for `number`, so `number` is 0
// exactly for the default of each type.
struct Scalar {
  void WriteTo(Writer& writer, WireType type) const {
    writer.WriteNumber(type, number);
    writer.Write(bytes);
  }

  std::uint64_t number = 0;
  std::string_view bytes;
};

// "123", "#123" or "#0x7B", each with an optional sign, as its 64 bits.
std::optional<std::uint64_t> ParseInteger(std::string_view text);

// None when the value does not suit the type; `ExpectedFor` then says what would.
std::optional<Scalar> ToScalar(lua_State* lua, int index, FieldType type);
std::string_view ExpectedFor(FieldType type);

// The wire number of an argument of a numeric type.
std::uint64_t CheckNumber(lua_State* lua, int argument, FieldType type);

// Pushes the value that a wire number has in a numeric type.
void PushNumber(lua_State* lua, FieldType type, std::uint64_t number, Int64Form form);
void PushScalar(lua_State* lua, FieldType type, Reader& reader, Int64Form form);

// The scalar type that a format letter stands for; an unknown letter is an argument error.
FieldType CheckLetter(lua_State* lua, int formatArgument, char letter);

}  // namespace Engine::Pb
