/*
 * Converts scalar field values between Lua and the 64-bit number, with bytes where needed, that
 * the wire code takes. Towards the wire, ToScalar picks a rule by field type, reads integers
 * through ToInteger and reals through ToReal, and packs the result as bits; CheckNumber turns its
 * failure into an argument error. From the wire, PushScalar takes a value off the reader and
 * PushNumber undoes the packing. Wide integers become '#' strings unless the form is Number, and
 * ParseInteger reads such strings back to the same 64 bits.
 */
#include "engine/script/pb/scalars.h"

#include <cmath>

#include "engine/core/error.h"
#include "engine/core/text.h"
#include "engine/script/lua_stack.h"
#include "engine/script/pb/data.h"

namespace Engine::Pb {
namespace {

// Signed and unsigned results share the 64 bits: -1 comes back as 2^64 - 1, and the field type
// decides how the caller reads it. Fractions are cut towards zero, so 1.9 gives 1.
std::optional<std::uint64_t> ToInteger(lua_State* lua, int index, bool isSigned) {
  const int type = lua_type(lua, index);
  if (type == LUA_TNUMBER) [[likely]] {
    const double number = lua_tonumber(lua, index);
    if (number >= -0x1p63 && number < 0x1p63) return static_cast<std::int64_t>(number);
    // The greatest value of each 64-bit type decodes as the next power of two.
    if (number == 0x1p63 && isSigned) return INT64_MAX;
    if (number == 0x1p64) return UINT64_MAX;
    if (number > 0 && number < 0x1p64) return static_cast<std::uint64_t>(number);
    // Reached by NaN, for which the comparisons above are all false, and by numbers below -2^63 or
    // above 2^64.
    return std::nullopt;
  }
  const LuaStack stack(lua);
  if (type == LUA_TSTRING) {
    // Integer parsing goes first because a double would round many magnitudes above 2^53.
    if (const auto parsed = ParseInteger(stack.ReadString(index))) return parsed;
    // Such as "1.0" and "1e3", which Lua takes for numbers.
    const double number = lua_isnumber(lua, index) ? lua_tonumber(lua, index) : NAN;
    if (std::abs(number) < 0x1p63) return static_cast<std::int64_t>(number);
  }
  if (stack.TypeAt(index) != LuaStack::Type::Int64) return std::nullopt;
  return stack.ReadInteger(index, INT64_MIN, INT64_MAX);
}

std::optional<double> ToReal(lua_State* lua, int index) {
  int isNumber;
  const double number = lua_tonumberx(lua, index, &isNumber);
  if (isNumber) return number;
  const LuaStack stack(lua);
  if (stack.TypeAt(index) != LuaStack::Type::Int64) return std::nullopt;
  return stack.ReadNumber(index);
}

// Zero minus the sign bit is a mask of all ones for a negative value and 0 otherwise. In 32 bits,
// -2 is 0xFFFFFFFE; it shifts to 0xFFFFFFFC and the mask flips that to 3.
template <class Unsigned>
constexpr Unsigned ZigZag(Unsigned value) {
  return value << 1 ^ (Unsigned{0} - (value >> (8 * sizeof value - 1)));
}

// The low bit carries the sign: 3 shifts to 1, and the mask of ones turns that into 0xFFFFFFFE,
// which is -2.
template <class Unsigned>
constexpr std::make_signed_t<Unsigned> UnZigZag(Unsigned value) {
  return static_cast<std::make_signed_t<Unsigned>>(value >> 1 ^ (Unsigned{0} - (value & 1)));
}

// The sign stands between '#' and the digits, so -5000000000 becomes "#-5000000000" or
// "#-0x12A05F200".
void PushWide(lua_State* lua, std::uint64_t magnitude, bool isNegative, Int64Form form) {
  const std::string_view sign = isNegative ? "-" : "";
  PushBytes(lua, form == Int64Form::Decimal ? fmt::format("#{}{}", sign, magnitude)
                                            : fmt::format("#{}0x{:X}", sign, magnitude));
}

void PushUnsigned(lua_State* lua, std::uint64_t value, Int64Form form) {
  if (form != Int64Form::Number && value > UINT32_MAX) return PushWide(lua, value, false, form);
  lua_pushnumber(lua, static_cast<double>(value));
}

void PushSigned(lua_State* lua, std::int64_t value, Int64Form form) {
  if (form != Int64Form::Number && (value < INT32_MIN || value > UINT32_MAX)) {
    const auto bits = static_cast<std::uint64_t>(value);
    // Negating as unsigned avoids signed overflow: INT64_MIN gives the magnitude 2^63.
    return PushWide(lua, value < 0 ? 0 - bits : bits, value < 0, form);
  }
  lua_pushnumber(lua, static_cast<double>(value));
}

}  // namespace

std::optional<std::uint64_t> ParseInteger(std::string_view text) {
  bool isNegative = false;
  while (text.starts_with('#') || text.starts_with('+') || text.starts_with('-')) {
    // Signs cancel in pairs, so "--5" is 5.
    isNegative ^= text.front() == '-';
    text.remove_prefix(1);
  }
  const bool isHexadecimal = text.starts_with("0x") || text.starts_with("0X");
  const auto magnitude = isHexadecimal ? ParseNumber<std::uint64_t>(text.substr(2), 16)
                                       : ParseNumber<std::uint64_t>(text);
  // Negation wraps modulo 2^64, which makes "-1" the bits of the signed -1.
  return magnitude && isNegative ? 0 - *magnitude : magnitude;
}

std::optional<Scalar> ToScalar(lua_State* lua, int index, FieldType type) {
  using enum FieldType;
  switch (type) {
    case Bool:
      if (lua_isboolean(lua, index)) return Scalar{lua_toboolean(lua, index) != 0};
      // Scripts also keep flags as 0 and 1, which is how the wire has them.
      if (lua_type(lua, index) == LUA_TNUMBER) return Scalar{lua_tonumber(lua, index) != 0};
      return std::nullopt;
    case String:
    case Bytes: {
      const auto bytes = ToData(lua, index);
      if (!bytes) return std::nullopt;
      // The scalar only views the bytes, so their memory must outlive it.
      return Scalar{bytes->size(), *bytes};
    }
    case Float:
    case Double: {
      const auto real = ToReal(lua, index);
      if (!real) return std::nullopt;
      // A float's 32 bits sit in the low half: 1.0 is 0x3F800000 as Float and 0x3FF0000000000000
      // as Double.
      return Scalar{type == Float ? std::bit_cast<std::uint32_t>(static_cast<float>(*real))
                                  : std::bit_cast<std::uint64_t>(*real)};
    }
    default:
      break;
  }

  // The flag matters at exactly 2^63, which becomes INT64_MAX for these types but stays 2^63 for
  // UInt64.
  const auto integer = ToInteger(lua, index, type == Int64 || type == SInt64 || type == SFixed64);
  if (!integer) return std::nullopt;
  // The 32-bit types keep the low half without a range check, so 2^32 + 5 is written as 5.
  const auto low = static_cast<std::uint32_t>(*integer);
  switch (type) {
    case Int32:
      // A negative int32 is sign-extended, as protobuf requires: -1 becomes 64 one bits and takes
      // a ten-byte varint.
      return Scalar{static_cast<std::uint64_t>(static_cast<std::int32_t>(low))};
    case UInt32:
    case Fixed32:
    case SFixed32:
      return Scalar{low};
    case SInt32:
      return Scalar{ZigZag(low)};
    case SInt64:
      return Scalar{ZigZag(*integer)};
    default:
      return Scalar{*integer};
  }
}

std::string_view ExpectedFor(FieldType type) {
  if (InfoOf(type).wire == WireType::Bytes) return "string";
  if (type == FieldType::Bool) return "boolean";
  return type == FieldType::Float || type == FieldType::Double ? "number" : "number/'#number'";
}

// The cause is worked out only after the conversion has failed. For an integer type, a Lua number
// fails only when it is NaN or out of range, such as 1e20, and a string only when it cannot be
// parsed.
std::uint64_t CheckNumber(lua_State* lua, int argument, FieldType type) {
  if (const auto scalar = ToScalar(lua, argument, type)) return scalar->number;
  if (type == FieldType::Float || type == FieldType::Double) luaL_typerror(lua, argument, "number");
  if (lua_type(lua, argument) == LUA_TNUMBER) {
    RejectArgument(lua, argument, "number has no integer representation");
  }
  if (lua_type(lua, argument) != LUA_TSTRING) luaL_typerror(lua, argument, "number/string");
  RejectArgument(lua, argument,
                 fmt::format("integer format error: '{}'", lua_tostring(lua, argument)));
}

void PushNumber(lua_State* lua, FieldType type, std::uint64_t number, Int64Form form) {
  using enum FieldType;
  // Dropping the high half also undoes the sign extension that ToScalar gives an Int32.
  const auto low = static_cast<std::uint32_t>(number);
  switch (type) {
    case Bool:
      return lua_pushboolean(lua, number != 0);
    case Float:
      return lua_pushnumber(lua, std::bit_cast<float>(low));
    case Double:
      return lua_pushnumber(lua, std::bit_cast<double>(number));
    case Int32:
    case SFixed32:
      return lua_pushnumber(lua, static_cast<std::int32_t>(low));
    case UInt32:
    case Fixed32:
      return lua_pushnumber(lua, low);
    case SInt32:
      return lua_pushnumber(lua, UnZigZag(low));
    case UInt64:
    case Fixed64:
      return PushUnsigned(lua, number, form);
    case SInt64:
      return PushSigned(lua, UnZigZag(number), form);
    default:
      // Enum values come here along with Int64 and SFixed64, so a negative one keeps its sign.
      return PushSigned(lua, static_cast<std::int64_t>(number), form);
  }
}

void PushScalar(lua_State* lua, FieldType type, Reader& reader, Int64Form form) {
  const WireType wire = InfoOf(type).wire;
  if (wire == WireType::Bytes) return PushBytes(lua, reader.ReadDelimited().Rest());
  PushNumber(lua, type, reader.ReadNumber(wire), form);
}

FieldType CheckLetter(lua_State* lua, int formatArgument, char letter) {
  using enum FieldType;
  // This must precede the lookup, where 'v' would find Enum; 'd' and 'q' are not in the table.
  if (letter == 'v') return UInt64;
  if (letter == 'd') return Fixed32;
  if (letter == 'q') return Fixed64;
  const auto index = std::ranges::find(FieldTypes, letter, &FieldTypeInfo::letter);
  // The position is the type itself because the table follows the order of the enum. Unknown,
  // Group and Message have letters too but are no scalars, hence the checks below.
  const auto type = static_cast<FieldType>(index - FieldTypes.begin());
  if (index == FieldTypes.end() || type == Unknown || type == Group || type == Message) {
    RejectArgument(lua, formatArgument, fmt::format("invalid formater: '{}'", letter));
  }
  return type;
}

}  // namespace Engine::Pb
