/*
 * Gives scripts a growable byte buffer as a class whose table is also its module. Buffers are
 * filled by joining pieces of data or by packing values under a format, in which each letter takes
 * the next argument and brackets put a length before what they enclose. Packing without a buffer
 * uses a temporary writer and returns its bytes as a string. Methods that change a buffer return
 * it, so calls can be chained.
 */
#include "engine/core/error.h"
#include "engine/script/pb/data.h"
#include "engine/script/pb/scalars.h"
#include "engine/script/state/lua_modules.h"

namespace Engine::Pb {
namespace {

// The arguments may include the buffer that the result is for.
Writer Join(lua_State* lua, int first) {
  Writer joined;
  for (int argument = first; argument <= lua_gettop(lua); ++argument) {
    joined.Write(CheckData(lua, argument));
  }
  return joined;
}

int New(lua_State* lua) {
  // Joined before the object is pushed, because `Join` reads up to the top of the stack and would
  // count the new buffer as an argument.
  Writer joined = Join(lua, 1);
  PushObject<Buffer>(lua).writer = std::move(joined);
  return 1;
}

int Reset(lua_State* lua) {
  Buffer& buffer = CheckObject<Buffer>(lua, 1);
  // The joined bytes replace the old ones only once complete, so resetting a buffer to itself plus
  // "x" appends "x".
  buffer.writer = Join(lua, 2);
  lua_settop(lua, 1);
  return 1;
}

// Serves as both `delete` and the finaliser. It may run more than once, and leaves an empty buffer
// that still works.
int Delete(lua_State* lua) {
  if (Buffer* buffer = ToObject<Buffer>(lua, 1)) buffer->writer = {};
  return 0;
}

void WriteValue(lua_State* lua, int argument, char letter, FieldType type, Writer& writer) {
  const FieldTypeInfo& info = InfoOf(type);
  // A letter that is not the type's own asks for the bare number in that type's wire format.
  if (letter != info.letter) return writer.WriteNumber(info.wire, CheckNumber(lua, argument, type));
  // Nil counts as false for a boolean, which is the varint 0.
  if (letter == 'b' && lua_isnil(lua, argument)) return writer.WriteVarint(0);
  // Called only for its error, which names the kinds of data accepted.
  if (letter == 's') CheckData(lua, argument);
  const auto scalar = ToScalar(lua, argument, type);
  if (!scalar) {
    RejectArgument(lua, argument,
                   fmt::format("{} expected for type '{}', got {}", ExpectedFor(type), info.name,
                               luaL_typename(lua, argument)));
  }
  scalar->WriteTo(writer, info.wire);
}

void WriteFormatted(lua_State* lua, int formatArgument, std::string_view format, Writer& writer) {
  int argument = formatArgument;
  // Where each open bracket's value starts.
  std::vector<std::size_t> opened;
  for (const char letter : format) {
    if (letter == '(') {
      opened.push_back(writer.Size());
    } else if (letter == ')') {
      if (opened.empty()) RejectArgument(lua, formatArgument, "unexpected ')' in format");
      // The innermost bracket closes first. Inserting its length moves only bytes from its start
      // onwards, so the starts of the outer brackets stay right.
      writer.InsertLength(opened.back());
      opened.pop_back();
    } else if (letter == '#') {
      // Puts a length before everything from a given byte offset on. An offset equal to the size
      // is allowed and encloses nothing.
      const std::uint64_t position = CheckNumber(lua, ++argument, FieldType::UInt64);
      if (position > writer.Size()) RejectArgument(lua, argument, "encode bytes fail");
      writer.InsertLength(position);
    } else if (letter == 'c') {
      writer.Write(CheckData(lua, ++argument));
    } else {
      WriteValue(lua, ++argument, letter, CheckLetter(lua, formatArgument, letter), writer);
    }
  }
  if (!opened.empty()) RejectArgument(lua, formatArgument, "unmatch '(' in format");
}

int Pack(lua_State* lua) {
  Buffer* buffer = ToObject<Buffer>(lua, 1);
  const int formatArgument = buffer ? 2 : 1;
  const std::string_view format = luaL_checkstring(lua, formatArgument);
  if (!buffer) {
    Writer writer;
    WriteFormatted(lua, formatArgument, format, writer);
    PushBytes(lua, writer.Bytes());
    return 1;
  }

  // A buffer that is packed into itself would move while it is read.
  for (int argument = formatArgument + 1; argument <= lua_gettop(lua); ++argument) {
    // Done for all arguments before anything is written, so packing a buffer into itself twice
    // appends its old bytes both times.
    if (lua_rawequal(lua, argument, 1)) HoldData(lua, argument);
  }
  WriteFormatted(lua, formatArgument, format, buffer->writer);
  lua_settop(lua, 1);
  return 1;
}

}  // namespace

int OpenBuffer(lua_State* lua) {
  static constexpr luaL_Reg Members[] = {{"new", New},       {"reset", Reset}, {"pack", Pack},
                                         {"delete", Delete}, {"__gc", Delete}, {}};
  PushDataClass(lua, Buffer::ClassName, Members);
  return 1;
}

}  // namespace Engine::Pb
