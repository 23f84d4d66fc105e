/*
 * Gives scripts a slice object: a copy of some bytes with a stack of nested views, each with its
 * own read position. Enter pushes a view of a length-delimited value or a given range, Leave pops
 * views, and Unpack reads values from the innermost one as a format directs. Offsets are kept from
 * the start of the copied bytes and shown to scripts counting from one. Unpack also takes plain
 * data, for which no position is kept.
 */
#include "engine/core/error.h"
#include "engine/script/pb/data.h"
#include "engine/script/pb/scalars.h"
#include "engine/script/state/lua_modules.h"

namespace Engine::Pb {
namespace {

// From the arguments `data`, `i` and `j`. Positions go on counting from the start of the data.
Slice CheckSlice(lua_State* lua, int argument) {
  if (lua_isnoneornil(lua, argument)) return {};
  const std::string_view data = CheckData(lua, argument);
  const std::string_view range = CheckRange(lua, argument + 1, data);
  // The subtraction relies on the range being a view into the same data.
  const std::size_t position = range.data() - data.data();
  const std::size_t end = position + range.size();
  // The bytes before the range are copied too, which keeps offsets unchanged. For 3 bytes at
  // offset 2, the first 5 are copied and the view spans 0 to 5 with its position at 2.
  return {std::make_shared<std::string>(data.substr(0, end)), {{0, position, end}}, position};
}

std::string_view BytesOf(const Slice& slice, const Slice::View& view) {
  return std::string_view(*slice.bytes).substr(view.start, view.end - view.start);
}

int New(lua_State* lua) {
  // Read before the object is pushed: without arguments, the new object itself would be at index
  // 1.
  Slice slice = CheckSlice(lua, 1);
  PushObject<Slice>(lua) = std::move(slice);
  return 1;
}

int Reset(lua_State* lua) {
  Slice& slice = CheckObject<Slice>(lua, 1);
  // A bad argument raises its error before the assignment, so the slice keeps its old contents.
  slice = CheckSlice(lua, 2);
  lua_settop(lua, 1);
  return 1;
}

// Serves as both `delete` and the finaliser, so it must bear being run twice on one slice.
int Delete(lua_State* lua) {
  if (Slice* slice = ToObject<Slice>(lua, 1)) *slice = {};
  return 0;
}

int Enter(lua_State* lua) {
  Slice& slice = CheckObject<Slice>(lua, 1);
  // An empty slice gets one empty view, as the code below needs a current one.
  if (slice.views.empty()) slice = {std::make_shared<std::string>(), {Slice::View()}};
  Slice::View& view = slice.views.back();
  std::string_view inner = BytesOf(slice, view);
  if (lua_isnoneornil(lua, 2)) {
    Reader reader(inner, view.position - view.start);
    if (!reader.HasDelimited()) {
      RejectArgument(lua, 1,
                     fmt::format("bytes wireformat expected at offset {}", reader.Position() + 1));
    }
    inner = reader.ReadDelimited().Rest();
    // The outer view moves past the whole value, so reading resumes behind it after Leave. With
    // the bytes 03 61 62 63 at offset 0, the new view spans 1 to 4 and the outer position becomes
    // 4. An explicit range leaves the outer position alone.
    view.position = view.start + reader.Position();
  } else {
    inner = CheckRange(lua, 2, inner);
  }
  const std::size_t start = inner.data() - slice.bytes->data();
  // Growing the vector may invalidate `view`, so its position has to be set before this.
  slice.views.push_back({start, start, start + inner.size()});
  lua_settop(lua, 1);
  return 1;
}

// Leaving every level goes back to the start of the outermost view.
int Leave(lua_State* lua) {
  Slice& slice = CheckObject<Slice>(lua, 1);
  auto& views = slice.views;
  const lua_Integer count = FromStart(luaL_optinteger(lua, 2, 1), views.size());
  if (count > std::ssize(views)) {
    RejectArgument(lua, 2, fmt::format("level ({}) exceed max level {}", count, views.size()));
  }
  if (count < std::ssize(views)) {
    views.resize(views.size() - count);
  } else if (count > 0) {
    // The outermost view always stays. With three views, leaving two or three both end at level 1,
    // but only leaving three rewinds it.
    views.resize(1);
    views[0].position = slice.firstPosition;
  }
  lua_settop(lua, 1);
  lua_pushinteger(lua, std::ssize(views));
  return 2;
}

int Level(lua_State* lua) {
  const auto& views = CheckObject<Slice>(lua, 1).views;
  if (lua_isnoneornil(lua, 2)) {
    lua_pushinteger(lua, std::ssize(views));
    return 1;
  }
  const lua_Integer level = FromStart(luaL_checkinteger(lua, 2), views.size());
  if (level < 1 || level > std::ssize(views)) return 0;
  const Slice::View view = views[level - 1];
  // The end needs no +1: an exclusive end counted from zero equals an inclusive one counted from
  // one. A view of 1 to 4 at its start gives 2, 2, 4.
  for (const std::size_t offset : {view.position + 1, view.start + 1, view.end}) {
    lua_pushinteger(lua, static_cast<lua_Integer>(offset));
  }
  return 3;
}

// Pushes what the format that is the second argument reads. Past the end, one nil ends the results.
void ReadFormatted(lua_State* lua, std::string_view bytes, Reader& reader) {
  const std::string_view format = luaL_checkstring(lua, 2);
  const Int64Form form = State::CurrentOptions(lua).int64Form;
  // Taken before any result is pushed; otherwise a format short of arguments would read its own
  // results as numbers.
  const int last = lua_gettop(lua);
  int argument = 2;
  const auto nextInteger = [&] {
    if (++argument > last) RejectArgument(lua, argument, "number expected, got no value");
    // The clamp keeps the sum with an offset from overflowing a 64-bit integer.
    return std::clamp<lua_Integer>(luaL_checkinteger(lua, argument), INT32_MIN, INT32_MAX);
  };
  const auto moveTo = [&](lua_Integer offset) {
    reader = Reader(bytes, std::clamp<lua_Integer>(offset, 0, std::ssize(bytes)));
  };

  for (const char letter : format) {
    luaL_checkstack(lua, 1, "too many values");
    const auto offset = static_cast<lua_Integer>(reader.Position());
    if (letter == '@') {
      lua_pushinteger(lua, offset + 1);
    } else if (letter == '*') {
      moveTo(FromStart(nextInteger(), bytes.size()) - 1);
    } else if (letter == '+') {
      // Relative to the present position, whereas '*' names an absolute one.
      moveTo(offset + nextInteger());
    } else if (reader.AtEnd()) {
      // Tested after '@', '*' and '+', which therefore work at the end and can move back from it.
      // The rest of the format is skipped.
      return lua_pushnil(lua);
    } else if (letter == 'c') {
      const lua_Integer count = nextInteger();
      if (count < 0 || count > std::ssize(reader.Rest())) {
        Raise(ErrorKind::Format, "invalid sub string at offset {}", offset + 1);
      }
      PushBytes(lua, reader.Rest().substr(0, count));
      moveTo(offset + count);
    } else {
      if (letter == 's' && !reader.HasDelimited()) reader.Refuse("bytes");
      PushScalar(lua, CheckLetter(lua, 2, letter), reader, form);
    }
  }
}

int Unpack(lua_State* lua) {
  const int arguments = lua_gettop(lua);
  Slice* slice = ToObject<Slice>(lua, 1);
  if (!slice || slice->views.empty()) {
    const std::string_view bytes = HoldData(lua, 1);
    Reader reader(bytes);
    ReadFormatted(lua, bytes, reader);
    return lua_gettop(lua) - arguments;
  }

  // A finaliser may change the slice while the results are pushed.
  const auto held = slice->bytes;
  const Slice::View view = slice->views.back();
  const std::string_view bytes = BytesOf(*slice, view);
  Reader reader(bytes, view.position - view.start);
  ReadFormatted(lua, bytes, reader);
  // Looked up again, as the views may have changed or gone. An error in the format skips this and
  // leaves the position as it was.
  if (!slice->views.empty()) {
    Slice::View& now = slice->views.back();
    now.position = std::clamp(view.start + reader.Position(), now.start, now.end);
  }
  return lua_gettop(lua) - arguments;
}

}  // namespace

int OpenSlice(lua_State* lua) {
  static constexpr luaL_Reg Members[] = {{"new", New},       {"reset", Reset}, {"unpack", Unpack},
                                         {"enter", Enter},   {"leave", Leave}, {"level", Level},
                                         {"delete", Delete}, {"__gc", Delete}, {}};
  PushDataClass(lua, Slice::ClassName, Members);
  return 1;
}

}  // namespace Engine::Pb
