/*
 * Decodes protobuf bytes into Lua tables. A `Decoder` makes a table for each message, reads tags
 * until the bytes or the group end, stores each known field under its name and recurses for nested
 * messages; defaults are filled in afterwards for fields not seen. Throughout, the message being
 * read is on top of the Lua stack, and helpers must leave it there. The array and map metatables
 * sit below it for as long as the decoder works. `DecodeTable` leaves one table, `DecodeResults`
 * spreads the fields out as separate results.
 */
#include <algorithm>
#include <vector>

#include "engine/core/error.h"
#include "engine/core/text.h"
#include "engine/script/pb/data.h"
#include "engine/script/pb/messages.h"
#include "engine/script/pb/scalars.h"

namespace Engine::Pb {
namespace {

// Which of a message's first 64 fields have been read, by their places in its table.
using Seen = std::uint64_t;
// Later places have no bit, so for them the code asks the table itself whether the field is there.
constexpr std::size_t SeenPlaces = 64;

void PushEnum(const Context& context, const FieldTable& values, std::uint64_t number) {
  // Negative enum values travel as 64-bit varints, so -1 arrives as 2^64 - 1 and the cast brings
  // it back. A number without a name is pushed as a number.
  const Field* value =
      context.options.enumAsValue ? nullptr : values.WithNumber(static_cast<std::int32_t>(number));
  if (value) return context.Push(value->name);
  PushNumber(context.lua, FieldType::Enum, number, context.options.int64Form);
}

// False, with nothing pushed, when the text is no value of the field's type.
bool PushDeclaredDefault(const Context& context, const Field& field, const std::string& text) {
  using enum FieldType;
  lua_State* lua = context.lua;
  if (field.type == Enum) {
    const auto values = field.target->table->Fields();
    const auto value = std::ranges::find_if(values, [&](auto& v) { return v.name.text == text; });
    if (value == values.end()) return false;
    context.options.enumAsValue ? lua_pushnumber(lua, value->number) : context.Push(value->name);
  } else if (field.type == String || field.type == Bytes) {
    PushBytes(lua, text);
  } else if (field.type == Bool) {
    if (text != "true" && text != "false") return false;
    lua_pushboolean(lua, text == "true");
  } else if (field.type == Float || field.type == Double) {
    const auto real = ParseNumber<double>(text);
    if (!real) return false;
    lua_pushnumber(lua, *real);
  } else {
    const auto integer = ParseInteger(text);
    if (!integer) return false;
    // Unsigned 32-bit values fit in a signed 64-bit integer, so only the two unsigned 64-bit types
    // need the other form.
    const bool isUnsigned = field.type == UInt64 || field.type == Fixed64;
    PushNumber(lua, isUnsigned ? UInt64 : Int64, *integer, context.options.int64Form);
  }
  return true;
}

// The default of a single scalar or enum: the declared one, or else zero where `impliesZero`.
bool PushDefault(const Context& context, const Field& field, bool impliesZero) {
  // Messages have no default here; `PushEmptyMessage` makes theirs. Like the other failures, this
  // pushes nothing, and callers rely on that to keep the stack level.
  if (field.HoldsMessage() || field.type == FieldType::Unknown) return false;
  if (field.target && !field.target->table) return false;
  if (field.defaultText) return PushDeclaredDefault(context, field, *field.defaultText);
  if (!impliesZero) return false;

  if (field.type == FieldType::Enum) {
    PushEnum(context, *field.target->table, 0);
  } else if (IsPackable(field.type)) {
    // Zero is pushed in the plain number form, whichever int64 form the options ask for.
    PushNumber(context.lua, field.type, 0, Int64Form::Number);
  } else {
    PushBytes(context.lua, "");
  }
  return true;
}

// The result only sizes a new table. The last byte of each varint has its top bit clear, so 96 01
// 05 counts as two values; 12 bytes of fixed 32-bit values count as three.
int CountPacked(std::string_view bytes, WireType wire) {
  if (wire != WireType::Varint) return bytes.size() / (wire == WireType::Fixed32 ? 4 : 8);
  return std::ranges::count_if(bytes, [](char byte) { return !(byte & 0x80); });
}

// One decoder serves one call. It keeps stack positions, so whatever lies at or below its
// metatables must stay in place while it works.
class Decoder {
 public:
  explicit Decoder(const Context& context)
      : _context(context),
        _lua(context.lua),
        _options(context.options),
        _arrayMetatable(HoldMetatable(Context::ArraySlot)),
        _mapMetatable(HoldMetatable(Context::MapSlot)) {}

  // Reads to the end of `reader`, or to the end of `group` when the message is one.
  void PushMessage(const Type& type, const FieldTable& table, Reader& reader,
                   const Field* group = nullptr) {
    const Nesting nesting;
    // Checked at every level because nested messages recurse and each holds its table and a key on
    // the Lua stack.
    luaL_checkstack(_lua, StackPerLevel, "message too many levels");
    DefaultsForm form = _options.defaultsForm;
    if (form == DefaultsForm::Automatic) {
      form = table.isProto3 ? DefaultsForm::Values : DefaultsForm::None;
    }

    // Without defaults the message has at most one entry for every two bytes.
    const std::size_t most = form == DefaultsForm::Values ? SIZE_MAX : reader.Rest().size() / 2;
    // With 10 bytes left and 40 fields the table gets room for 5 entries, or for all 40 when
    // default values will be filled in.
    lua_createtable(_lua, 0, static_cast<int>(std::min(table.Fields().size(), most)));
    const Seen seen = ReadFields(table, reader, group, 0);
    if (form != DefaultsForm::None || _options.decodeDefaultArray ||
        _options.decodeDefaultMessage) {
      // Also runs for the metatable form, which needs arrays and maps of each message's own; a
      // shared one would show one message's changes in another.
      FillDefaults(table, seen, form);
    }
    if (form == DefaultsForm::Metatable) {
      PushDefaults(_context, type);
      lua_setmetatable(_lua, -2);
    }
  }

  // Reads into the table on top. `seen` has the fields that it may already hold.
  Seen ReadFields(const FieldTable& table, Reader& reader, const Field* group, Seen seen) {
    // A group has no length and ends at the end tag with its own number, which the test consumes.
    while (group ? !reader.TakeTag(MakeTag(group->number, WireType::GroupEnd)) : !reader.AtEnd()) {
      const Tag tag = reader.ReadTag();
      const Field* field = table.WithNumber(tag.Number());
      const FieldTable* target = field && field->target ? field->target->table.get() : nullptr;
      // Unknown fields, and fields whose type is named but not loaded, are stepped over so that
      // the rest can still be read.
      if (!field || (field->target && !target)) {
        reader.Skip(tag);
        continue;
      }

      // Works because `WithNumber` points into the same array that `Fields` shows.
      const std::size_t place = field - table.Fields().data();
      if (field->isRepeated) {
        // The first sight of a field skips the lookup for an existing array. Past the tracked
        // places this can't be known, so the lookup is made.
        ReadRepeated(*field, target, reader, tag, place >= SeenPlaces || (seen >> place & 1));
      } else {
        ReadSingle(*field, target, reader, tag);
      }
      if (place < SeenPlaces) seen |= Seen{1} << place;
    }
    return seen;
  }

  void RunHook(const Type& type) {
    if (_options.decodeHooks) _context.RunHook(Shelf::DecodeHooks, type);
  }

 private:
  // The stack place of the metatable, or 0 when the scripts have set none.
  int HoldMetatable(int slot) {
    // The lookup leaves a value on the stack either way, nil when nothing is set, so each call
    // takes up one place for good.
    return _context.PushFrom(Shelf::Defaults, slot) ? lua_gettop(_lua) : 0;
  }

  void ReadSingle(const Field& field, const FieldTable* target, Reader& reader, Tag tag) {
    ExpectWireType(field, reader, tag);
    _context.Push(field.name);
    PushValue(field, target, reader);
    // A field that is sent again overwrites its earlier value.
    lua_rawset(_lua, -3);
    // The oneof's name maps to the name of the member that was set: for a oneof `kind` with `text`
    // sent as "hi", the table gets text = "hi" and kind = "text".
    if (field.IsInOneof()) {
      _context.Push(field.oneofName);
      _context.Push(field.name);
      lua_rawset(_lua, -3);
    }
  }

  // Also takes the items that follow at once, which is how nearly every sender writes them.
  void ReadRepeated(const Field& field, const FieldTable* target, Reader& reader, Tag tag,
                    bool mayExist) {
    const bool isMap = target && target->kind == Kind::Map;
    // Goes by what was sent, not by how the field was declared, so packed and unpacked numbers are
    // both accepted. Strings and messages also come as bytes but are not packable, so they go the
    // other way.
    if (tag.Type() == WireType::Bytes && IsPackable(field.type)) {
      Reader items = reader.ReadDelimited();
      const int count = CountPacked(items.Rest(), InfoOf(field.type).wire);
      // Starts from the length already there, so a second run of the same field appends to the
      // first.
      for (int length = PushCollection(field, false, mayExist, count); !items.AtEnd();) {
        PushValue(field, target, items);
        lua_rawseti(_lua, -2, ++length);
      }
    } else {
      ExpectWireType(field, reader, tag);
      const int count = CountRun(reader, tag);
      int length = PushCollection(field, isMap, mayExist, count);
      do {
        if (isMap) {
          ReadEntry(*target, reader.ReadDelimited());
        } else {
          PushValue(field, target, reader);
          lua_rawseti(_lua, -2, ++length);
        }
      } while (reader.TakeTag(tag));
    }
    lua_pop(_lua, 1);
  }

  // Counting first costs less than growing a table. Groups would be walked once for each level.
  static int CountRun(Reader reader, Tag tag) {
    if (tag.Type() == WireType::GroupStart) return 1;
    int count = 0;
    do {
      reader.Skip(tag);
      ++count;
    } while (reader.TakeTag(tag));
    return count;
  }

  // Pushes the field's array or map in the message on top, and gives its length.
  int PushCollection(const Field& field, bool isMap, bool mayExist, int room) {
    if (mayExist) {
      _context.Push(field.name);
      lua_rawget(_lua, -2);
      // Anything other than a table, such as nil for a field not yet stored, is dropped and
      // replaced by a new collection.
      if (lua_istable(_lua, -1)) return static_cast<int>(lua_objlen(_lua, -1));
      lua_pop(_lua, 1);
    }
    lua_createtable(_lua, isMap ? 0 : room, isMap ? room : 0);
    if (const int metatable = isMap ? _mapMetatable : _arrayMetatable) {
      lua_pushvalue(_lua, metatable);
      lua_setmetatable(_lua, -2);
    }
    _context.Push(field.name);
    // Stores a second reference in the message, which is then at -4, so that the collection itself
    // stays on top for the caller to fill.
    lua_pushvalue(_lua, -2);
    lua_rawset(_lua, -4);
    return 0;
  }

  // An entry whose key or value is of no loaded type is left out.
  void ReadEntry(const FieldTable& entry, Reader reader) {
    // The map is on top. The two places above it are set to nil and hold the key and the value, so
    // a field's number is also its offset from `map`.
    const int map = lua_gettop(_lua);
    bool isRead[] = {false, false};
    lua_settop(_lua, map + 2);
    while (!reader.AtEnd()) {
      const Tag tag = reader.ReadTag();
      const Field* field = tag.Number() - 1 < 2 ? entry.WithNumber(tag.Number()) : nullptr;
      if (!field || (field->target && !field->target->table)) {
        reader.Skip(tag);
        continue;
      }
      ExpectWireType(*field, reader, tag);
      PushValue(*field, field->target ? field->target->table.get() : nullptr, reader);
      // Key and value may come in either order, and a repeated one replaces the first.
      lua_replace(_lua, map + field->number);
      isRead[field->number - 1] = true;
    }

    for (const int number : {1, 2}) {
      // A sender may leave out a key or value that is zero, so it gets its default, or an empty
      // message. Zero is implied here whether or not the entry is proto3.
      if (isRead[number - 1]) continue;
      const Field* field = entry.WithNumber(number);
      if (!field || !(PushEmptyMessage(*field) || PushDefault(_context, *field, true))) {
        // Drops the half-read entry and leaves the map on top, as the caller expects.
        return lua_settop(_lua, map);
      }
      if (field->target) RunHook(*field->target);
      lua_replace(_lua, map + number);
    }
    lua_rawset(_lua, map);
  }

  void PushValue(const Field& field, const FieldTable* target, Reader& reader) {
    if (!target) return PushScalar(_lua, field.type, reader, _options.int64Form);
    if (field.type == FieldType::Enum) {
      PushEnum(_context, *target, reader.ReadVarint());
    } else if (field.type == FieldType::Group) {
      // A group continues in the same reader, up to its end tag, while a message gets a reader
      // limited to its own bytes.
      PushMessage(*field.target, *target, reader, &field);
    } else {
      Reader nested = reader.ReadDelimited();
      PushMessage(*field.target, *target, nested);
    }
    // Runs once the value is complete, so inner hooks come before that of the message around them.
    RunHook(*field.target);
  }

  void FillDefaults(const FieldTable& table, Seen seen, DefaultsForm form) {
    const auto fields = table.Fields();
    for (std::size_t place = 0; place < fields.size(); ++place) {
      const Field& field = fields[place];
      // Members of a oneof get no default, as it would look as if that member had been chosen.
      if ((place < SeenPlaces ? seen >> place & 1 : Holds(field)) || field.IsInOneof()) continue;
      if (field.isRepeated) {
        if (form == DefaultsForm::None && !_options.decodeDefaultArray) continue;
        const FieldTable* target = field.target ? field.target->table.get() : nullptr;
        // This already stores the new collection in the message, so only the extra reference has
        // to go.
        PushCollection(field, target && target->kind == Kind::Map, false, 0);
        lua_pop(_lua, 1);
        continue;
      }
      _context.Push(field.name);
      const bool hasDefault =
          (_options.decodeDefaultMessage && PushEmptyMessage(field)) ||
          (form == DefaultsForm::Values && PushDefault(_context, field, table.isProto3));
      // The name was pushed first. Both attempts push a value only on success, so either the pair
      // is stored or the name alone is removed.
      hasDefault ? lua_rawset(_lua, -3) : lua_pop(_lua, 1);
    }
  }

  bool Holds(const Field& field) {
    _context.Push(field.name);
    lua_rawget(_lua, -2);
    const bool holds = !lua_isnil(_lua, -1);
    lua_pop(_lua, 1);
    return holds;
  }

  // An empty message is not made inside one of its own type, or a recursive type would never end.
  bool PushEmptyMessage(const Field& field) {
    if (!field.HoldsMessage() || !field.target->table) return false;
    // Take a type `Node` with a field `next` of type `Node`. The outer message gets an empty
    // `next`, and while that one is filled `Node` is on the list, so it gets none.
    if (std::ranges::count(_emptyTypes, field.target)) return false;
    _emptyTypes.push_back(field.target);
    // The reader is at its end at once, so `PushMessage` does nothing but make the table and fill
    // in defaults.
    Reader nothing("");
    PushMessage(*field.target, *field.target->table, nothing);
    _emptyTypes.pop_back();
    return true;
  }

  static void ExpectWireType(const Field& field, const Reader& reader, Tag tag) {
    // An unknown type is refused even if the wire type agrees, since its value could not be
    // interpreted.
    if (tag.Type() != InfoOf(field.type).wire || field.type == FieldType::Unknown) [[unlikely]] {
      RefuseWireType(field, reader, tag);
    }
  }

  [[noreturn]] static void RefuseWireType(const Field& field, const Reader& reader, Tag tag) {
    const FieldTypeInfo& info = InfoOf(field.type);
    if (tag.Type() == info.wire) {
      Raise(ErrorKind::Format, "unknown type <unknown> (0) for field '{}'", field.name.text);
    }
    Raise(ErrorKind::Format,
          "type mismatch for {}{}field '{}' at offset {}, {} expected for type {}, got {}",
          field.isPacked ? "packed " : "", field.isRepeated ? "repeated " : "", field.name.text,
          reader.Position() + 1, NameOf(info.wire), info.name, NameOf(tag.Type()));
  }

  // The first two must stay ahead of the metatable places, whose initialisers use them; members
  // are initialised in the order declared here.
  const Context& _context;
  lua_State* const _lua;
  const Options& _options;
  const int _arrayMetatable;
  const int _mapMetatable;
  std::vector<const Type*> _emptyTypes;
};

}  // namespace

void DecodeTable(const Context& context, const Type& type, std::string_view bytes, int into) {
  const FieldTable& table = *type.table;
  Decoder decoder(context);
  Reader reader(bytes);
  if (into) {
    luaL_checkstack(context.lua, StackPerLevel, "message too many levels");
    // The decoder has by now pushed two values of its own, so `into` must be an absolute index; 0
    // asks for a new table.
    lua_pushvalue(context.lua, into);
    // Every bit is set because the table may already hold anything, so repeated fields append to
    // arrays that it has.
    decoder.ReadFields(table, reader, nullptr, ~Seen{0});
  } else {
    decoder.PushMessage(type, table, reader);
  }
  // Nested messages had their hooks run in `PushValue`; this one is for the outermost.
  decoder.RunHook(type);
}

int DecodeResults(const Context& context, const Type& type, std::string_view bytes) {
  const FieldTable& table = *type.table;
  Reader reader(bytes);
  Decoder(context).PushMessage(type, table, reader);

  const int message = lua_gettop(context.lua);
  const int count = static_cast<int>(table.Fields().size());
  luaL_checkstack(context.lua, count, "too many fields");
  for (const Field& field : table.Fields()) {
    context.Push(field.name);
    // Not a raw read, so a field that was not sent can still come from the defaults metatable.
    // Results follow the order of the fields, with nil for those that have no value.
    lua_gettable(context.lua, message);
  }
  return count;
}

void PushDefaults(const Context& context, const Type& type) {
  // Built once for each type and then found on the shelf, so messages of a type share one table.
  if (context.PushFrom(Shelf::Defaults, type.name.slot)) return;
  lua_State* lua = context.lua;
  lua_pop(lua, 1);
  lua_newtable(lua);
  if (const FieldTable* table = type.table.get()) {
    for (const Field& field : table->Fields()) {
      // An array here would be shared by all messages of the type, and a oneof member would seem
      // to be set.
      if (field.isRepeated || field.IsInOneof()) continue;
      context.Push(field.name);
      PushDefault(context, field, table->isProto3) ? lua_rawset(lua, -3) : lua_pop(lua, 1);
    }
  }
  // The table is its own `__index`, so it can serve directly as a metatable and missing fields are
  // looked up in it.
  lua_pushvalue(lua, -1);
  lua_setfield(lua, -2, "__index");
  // One reference goes to the shelf and the other stays on top as the result, as on the early
  // return.
  lua_pushvalue(lua, -1);
  context.PutOn(Shelf::Defaults, type.name.slot);
}

}  // namespace Engine::Pb
