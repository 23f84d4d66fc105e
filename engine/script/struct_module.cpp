// The `struct` module: between Lua values and the bytes of a C structure.
#include <algorithm>
#include <bit>
#include <cctype>
#include <climits>
#include <cmath>
#include <optional>
#include <string>

#include <lua.hpp>

#include "engine/core/error.h"
#include "engine/script/lua_stack.h"
#include "engine/script/state/lua_modules.h"

namespace Engine {
namespace {

// Limits the size that may follow `i` or `I`. A value carries eight bytes at most, so anything
// wider is filled by sign or zero.
constexpr std::size_t WidestInteger = 32;
constexpr bool NativeIsBig = std::endian::native == std::endian::big;

struct Item {
  enum class Kind { Signed, Unsigned, Real, Zero, Characters, ZeroEnded };

  Kind kind;
  // 0 where the value decides.
  std::size_t size;
};

// The format that is the call's first argument, an item at a time.
class Format {
 public:
  // `_rest` points into Lua's own string, which stays alive because the format remains the first
  // argument.
  explicit Format(lua_State* lua) : _lua(lua), _rest(luaL_checkstring(lua, 1)) {}

  // Settings such as `<` or `!4` give no item; they change this object and the loop goes on.
  // Padding and PlaceOf use the settings of the moment, so an item must be handled before Next is
  // called again.
  std::optional<Item> Next() {
    using enum Item::Kind;
    while (const unsigned char letter = *_rest) {
      ++_rest;
      const Item::Kind integer = std::islower(letter) ? Signed : Unsigned;
      switch (letter) {
        case 'b':
        case 'B':
          return Item{integer, sizeof(char)};
        case 'h':
        case 'H':
          return Item{integer, sizeof(short)};
        case 'l':
        case 'L':
          return Item{integer, sizeof(long)};
        case 'T':
          return Item{Unsigned, sizeof(std::size_t)};
        case 'i':
        case 'I':
          return Item{integer, TakeIntegerSize()};
        case 'f':
          return Item{Real, sizeof(float)};
        case 'd':
          return Item{Real, sizeof(double)};
        case 'x':
          return Item{Zero, 1};
        case 'c':
          return Item{Characters, TakeCount(1)};
        case 's':
          return Item{ZeroEnded, 0};
        default:
          ApplySetting(letter);
      }
    }
    return std::nullopt;
  }

  // How many bytes must be passed over for the item to start at `offset`.
  std::size_t Padding(const Item& item, std::size_t offset) const {
    // A size of 0 must leave here, since the remainders below would divide by zero.
    if (item.size == 0 || item.kind == Item::Kind::Characters) return 0;
    // An item is aligned to its own size or to the `!` limit, whichever is less. After `!4`, a
    // double at offset 5 gets (4 - 1) % 4 = 3 bytes. At offset 8 the outer remainder turns 4 into
    // 0.
    const std::size_t alignment = std::min(item.size, _alignment);
    return (alignment - offset % alignment) % alignment;
  }

  // Where the byte of this significance lies in a number of `size` bytes.
  std::size_t PlaceOf(std::size_t significance, std::size_t size) const {
    // In a big-endian number of 4 bytes, significance 0, the lowest byte, lies at index 3.
    return _isBigEndian ? size - 1 - significance : significance;
  }

 private:
  void ApplySetting(unsigned char letter) {
    if (letter == '<' || letter == '>' || letter == '=') {
      _isBigEndian = letter == '=' ? NativeIsBig : letter == '>';
    } else if (letter == '!') {
      _alignment = TakeCount(alignof(double));
      // This also refuses `!0`, so the alignment is at least 1 and can be a divisor.
      if (!std::has_single_bit(_alignment)) {
        Raise(ErrorKind::Argument, "alignment {} is not a power of 2", _alignment);
      }
    } else if (!std::isspace(letter)) {
      luaL_argerror(_lua, 1, lua_pushfstring(_lua, "invalid format option '%c'", letter));
    }
  }

  // `otherwise` stands only for absent digits. A written zero is kept, which is how `c0` differs
  // from a bare `c`, meaning one character.
  std::size_t TakeCount(std::size_t otherwise) {
    const auto atDigit = [this] { return *_rest >= '0' && *_rest <= '9'; };
    if (!atDigit()) return otherwise;
    std::size_t count = 0;
    while (atDigit()) {
      count = 10 * count + (*_rest++ - '0');
      if (count > INT_MAX) Raise(ErrorKind::Argument, "integral size overflow");
    }
    return count;
  }

  std::size_t TakeIntegerSize() {
    const std::size_t size = TakeCount(sizeof(int));
    if (size > WidestInteger) {
      Raise(ErrorKind::Argument, "integral size {} is larger than limit of {}", size,
            WidestInteger);
    }
    return size;
  }

  lua_State* _lua;
  const char* _rest;
  std::size_t _alignment = 1;
  bool _isBigEndian = NativeIsBig;
};

// The view points into memory that Lua owns, so the argument must stay on the stack while the view
// is in use.
std::string_view CheckBytes(lua_State* lua, int argument) {
  const LuaStack stack(lua);
  if (stack.TypeAt(argument) == LuaStack::Type::Bytes) return stack.ReadBytes(argument);
  std::size_t size;
  const char* bytes = luaL_checklstring(lua, argument, &size);
  return {bytes, size};
}

struct Bits {
  std::uint64_t low;
  // What fills the bytes above the lowest eight.
  bool isNegative = false;
};

// An integer that does not fit its item keeps its lowest bytes.
Bits CheckBits(lua_State* lua, int argument, const Item& item) {
  const LuaStack stack(lua);
  const bool isInt64 = stack.TypeAt(argument) == LuaStack::Type::Int64;
  // A double may round a large Int64. For integer items it therefore only tells the sign, and the
  // exact bits are read again below.
  const double number = isInt64 ? stack.ReadNumber(argument) : luaL_checknumber(lua, argument);
  if (item.kind == Item::Kind::Real) {
    return {item.size == sizeof(float) ? std::bit_cast<std::uint32_t>(static_cast<float>(number))
                                       : std::bit_cast<std::uint64_t>(number)};
  }
  if (isInt64) {
    return {static_cast<std::uint64_t>(stack.ReadInteger(argument, INT64_MIN, INT64_MAX)),
            number < 0 && item.kind == Item::Kind::Signed};
  }
  // Infinity and NaN have no defined conversion to an integer.
  luaL_argcheck(lua, std::isfinite(number), argument, "number has no integer representation");
  // The remainder brings the magnitude below 2^64, where the cast is defined, and keeps the lowest
  // 64 bits.
  const auto magnitude = static_cast<std::uint64_t>(std::fmod(std::abs(number), 0x1p64));
  // Negating the truncated magnitude gives two's complement: -2.7 becomes 2, then
  // 0xFFFFFFFFFFFFFFFE. The test is against -1 because -0.5 truncates to zero and must not be
  // filled with 0xFF.
  return {number < 0 ? 0 - magnitude : magnitude, number <= -1};
}

// Only the lowest eight bytes of a wider integer are read. The caller must pass all `item.size`
// bytes, because PlaceOf counts within the full size.
double ReadNumber(const Format& format, const Item& item, std::string_view bytes) {
  const std::size_t width = std::min(item.size, sizeof(std::uint64_t));
  std::uint64_t bits = 0;
  for (std::size_t byte = 0; byte < width; ++byte) {
    bits |= std::uint64_t{static_cast<std::uint8_t>(bytes[format.PlaceOf(byte, item.size)])}
            << 8 * byte;
  }
  if (item.kind == Item::Kind::Real) {
    return item.size == sizeof(float) ? std::bit_cast<float>(static_cast<std::uint32_t>(bits))
                                      : std::bit_cast<double>(bits);
  }
  // Zero width leaves here too, since a shift by 64 bits is undefined.
  if (item.kind == Item::Kind::Unsigned || width == 0) return static_cast<double>(bits);
  const std::size_t unused = 64 - 8 * width;
  // Moves the sign bit to the top, then shifts back with sign. For one byte 0xFE, `unused` is 56
  // and the result is -2.
  return static_cast<double>(static_cast<std::int64_t>(bits << unused) >> unused);
}

int Pack(lua_State* lua) {
  using enum Item::Kind;
  Format format(lua);
  std::string packed;
  int argument = 1;
  while (const auto item = format.Next()) {
    packed.append(format.Padding(*item, packed.size()), '\0');
    if (item->kind == Zero) {
      packed += '\0';
    } else if (item->kind == Characters || item->kind == ZeroEnded) {
      const std::string_view text = CheckBytes(lua, ++argument);
      // Passes for `s` and `c0`, whose size is 0 and which take the whole text. A longer text is
      // cut: `c4` writes "abcd" from "abcdef".
      luaL_argcheck(lua, text.size() >= item->size, argument, "string too short");
      packed += item->size == 0 ? text : text.substr(0, item->size);
      if (item->kind == ZeroEnded) packed += '\0';
    } else {
      const Bits bits = CheckBits(lua, ++argument, *item);
      const std::size_t start = packed.size();
      // The fill comes first, and the loop overwrites at most eight bytes of it. For `i10` and -2
      // the two highest bytes stay 0xFF.
      packed.append(item->size, bits.isNegative ? '\xFF' : '\0');
      for (std::size_t byte = 0; byte < std::min(item->size, sizeof bits.low); ++byte) {
        packed[start + format.PlaceOf(byte, item->size)] = static_cast<char>(bits.low >> 8 * byte);
      }
    }
  }
  lua_pushlstring(lua, packed.data(), packed.size());
  return 1;
}

int Unpack(lua_State* lua) {
  using enum Item::Kind;
  Format format(lua);
  const std::string_view data = CheckBytes(lua, 2);
  const lua_Integer first = luaL_optinteger(lua, 3, 1);
  luaL_argcheck(lua, first >= 1, 3, "offset must be 1 or greater");
  std::size_t offset = first - 1;
  // The count is a double so that a negative, huge or NaN length from the data is refused before
  // the cast. Testing the offset first keeps the subtraction from wrapping, as padding or the
  // third argument may have passed the end.
  const auto take = [&](double count) {
    const bool fits = offset <= data.size() && count >= 0 && count <= data.size() - offset;
    luaL_argcheck(lua, fits, 2, "data string too short");
    const std::string_view taken = data.substr(offset, static_cast<std::size_t>(count));
    offset += taken.size();
    return taken;
  };

  const int arguments = lua_gettop(lua);
  while (const auto item = format.Next()) {
    // One slot is for this item and one for the position pushed after the loop.
    luaL_checkstack(lua, 2, "too many results");
    offset += format.Padding(*item, offset);
    std::string_view bytes = take(item->size);
    if (item->kind == Characters) {
      if (item->size == 0) {
        // `c0` takes its length from the result before it, and the first test keeps a call
        // argument from serving as one. `Bc0` on byte 3 and "abcde" reads 3, drops it, and returns
        // "abc" and position 5.
        if (lua_gettop(lua) == arguments || !lua_isnumber(lua, -1)) {
          Raise(ErrorKind::Argument, "format 'c0' needs a previous size");
        }
        bytes = take(lua_tonumber(lua, -1));
        lua_pop(lua, 1);
      }
      lua_pushlstring(lua, bytes.data(), bytes.size());
    } else if (item->kind == ZeroEnded) {
      const std::size_t end = data.find('\0', offset);
      if (end == data.npos) Raise(ErrorKind::Format, "unfinished string in data");
      // The closing zero is taken, so that the next item starts after it, but is left out of the
      // result.
      bytes = take(end - offset + 1);
      lua_pushlstring(lua, bytes.data(), bytes.size() - 1);
    } else if (item->kind != Zero) {
      lua_pushnumber(lua, ReadNumber(format, *item, bytes));
    }
  }
  // The position is one-based, so a script can pass it back as the third argument to read on.
  lua_pushnumber(lua, static_cast<double>(offset + 1));
  return lua_gettop(lua) - arguments;
}

int Size(lua_State* lua) {
  Format format(lua);
  std::size_t size = 0;
  while (const auto item = format.Next()) {
    luaL_argcheck(lua, item->kind != Item::Kind::ZeroEnded, 1, "option 's' has no fixed size");
    luaL_argcheck(lua, item->kind != Item::Kind::Characters || item->size > 0, 1,
                  "option 'c0' has no fixed size");
    // Padding depends on the size so far: `!4bi4` gives 1, then 3 of padding and 4, in all 8.
    size += format.Padding(*item, size) + item->size;
  }
  lua_pushnumber(lua, static_cast<double>(size));
  return 1;
}

}  // namespace

int OpenStruct(lua_State* lua) {
  static constexpr luaL_Reg Functions[] = {{"pack", Pack}, {"unpack", Unpack}, {"size", Size}, {}};
  // luaL_register leaves the module's table on the stack, and that is the one result.
  luaL_register(lua, "struct", Functions);
  return 1;
}

}  // namespace Engine
