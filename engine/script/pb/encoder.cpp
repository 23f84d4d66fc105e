#include "engine/core/error.h"
#include "engine/script/pb/data.h"
#include "engine/script/pb/messages.h"
#include "engine/script/pb/scalars.h"

namespace Engine::Pb {
namespace {

// Each method writes the value on top of the stack and leaves it there, or what a hook made of it.
class Encoder {
 public:
  Encoder(const Context& context, Writer& writer)
      : _context(context), _lua(context.lua), _options(context.options), _writer(writer) {}

  void WriteFields(const FieldTable& table) {
    const Nesting nesting;
    luaL_checkstack(_lua, StackPerLevel, "message too many levels");
    if (_options.encodeOrder) {
      for (const Field& field : table.Fields()) {
        _context.Push(field.name);
        lua_rawget(_lua, -2);
        if (!lua_isnil(_lua, -1)) WriteField(field, table);
        lua_pop(_lua, 1);
      }
      return;
    }
    for (lua_pushnil(_lua); lua_next(_lua, -2); lua_pop(_lua, 1)) {
      if (const Field* field = table.WithName(lua_topointer(_lua, -2))) WriteField(*field, table);
    }
  }

  void WriteField(const Field& field, const FieldTable& owner) {
    const FieldTable* target = field.target ? field.target->table.get() : nullptr;
    if (field.target && !target) return;
    if (!field.isRepeated) return WriteTagged(field, target, owner.isProto3 && !field.IsInOneof());

    ExpectTable(field);
    if (target && target->kind == Kind::Map) return WriteMap(field, *target);
    if (field.isPacked) return WritePacked(field, target);
    for (int position = 1; PushItem(position); ++position) {
      WriteTagged(field, target, false);
      lua_pop(_lua, 1);
    }
  }

  void RunHook(const Type& type) {
    if (_options.encodeHooks) _context.RunHook(Shelf::EncodeHooks, type);
  }

 private:
  // Pushes nothing past the end of the sequence.
  bool PushItem(int position) {
    lua_rawgeti(_lua, -1, position);
    if (!lua_isnil(_lua, -1)) return true;
    lua_pop(_lua, 1);
    return false;
  }

  void WritePacked(const Field& field, const FieldTable* target) {
    const std::size_t before = _writer.Size();
    _writer.WriteTag(field.number, WireType::Bytes);
    const std::size_t begin = _writer.BeginDelimited();
    int position = 1;
    for (; PushItem(position); ++position) {
      _writer.WriteNumber(InfoOf(field.type).wire, ReadScalar(field, target).number);
      lua_pop(_lua, 1);
    }
    _writer.EndDelimited(begin);
    if (position == 1 && !_options.encodeDefaultValues) _writer.Truncate(before);
  }

  void WriteMap(const Field& field, const FieldTable& entry) {
    const Field* key = entry.WithNumber(1);
    const Field* value = entry.WithNumber(2);
    if (!key || !value || key->target) return;
    const FieldTable* target = value->target ? value->target->table.get() : nullptr;
    if (value->target && !target) return;

    for (lua_pushnil(_lua); lua_next(_lua, -2); lua_pop(_lua, 1)) {
      _writer.WriteTag(field.number, WireType::Bytes);
      const std::size_t begin = _writer.BeginDelimited();
      lua_pushvalue(_lua, -2);
      WriteTagged(*key, nullptr, true);
      lua_pop(_lua, 1);
      WriteTagged(*value, target, true);
      _writer.EndDelimited(begin);
    }
  }

  void WriteTagged(const Field& field, const FieldTable* target, bool omitsDefault) {
    if (field.HoldsMessage()) return WriteMessage(field, *target);
    const Scalar scalar = ReadScalar(field, target);
    if (scalar.number == 0 && omitsDefault && !_options.encodeDefaultValues) return;
    const WireType wire = InfoOf(field.type).wire;
    _writer.WriteTag(field.number, wire);
    scalar.WriteTo(_writer, wire);
  }

  void WriteMessage(const Field& field, const FieldTable& target) {
    RunHook(*field.target);
    ExpectTable(field);
    _writer.WriteTag(field.number, InfoOf(field.type).wire);
    if (field.type == FieldType::Group) {
      WriteFields(target);
      _writer.WriteTag(field.number, WireType::GroupEnd);
    } else {
      const std::size_t begin = _writer.BeginDelimited();
      WriteFields(target);
      _writer.EndDelimited(begin);
    }
  }

  Scalar ReadScalar(const Field& field, const FieldTable* target) {
    if (field.type == FieldType::Enum) return ReadEnum(field, *target);
    if (field.type == FieldType::Unknown) {
      Reject(fmt::format("unknown type <unknown> for field '{}'", field.name.text));
    }
    const auto scalar = ToScalar(_lua, -1, field.type);
    if (!scalar) RejectType(ExpectedFor(field.type), "for", field);
    return *scalar;
  }

  Scalar ReadEnum(const Field& field, const FieldTable& values) {
    RunHook(*field.target);
    if (const Field* named = values.WithName(lua_topointer(_lua, -1))) {
      return {static_cast<std::uint64_t>(named->number)};
    }
    if (const auto scalar = ToScalar(_lua, -1, FieldType::Int64)) return *scalar;
    if (!lua_isstring(_lua, -1)) RejectType("number/string", "at", field);
    Reject(fmt::format("can not encode unknown enum '{}' at field '{}'", lua_tostring(_lua, -1),
                       field.name.text));
  }

  void ExpectTable(const Field& field) {
    if (!lua_istable(_lua, -1)) RejectType("table", "at", field);
  }

  [[noreturn]] void RejectType(std::string_view expected, std::string_view preposition,
                               const Field& field) {
    Reject(fmt::format("{} expected {} field '{}', got {}", expected, preposition, field.name.text,
                       luaL_typename(_lua, -1)));
  }

  [[noreturn]] void Reject(const std::string& reason) { RejectArgument(_lua, 2, reason); }

  const Context& _context;
  lua_State* const _lua;
  const Options& _options;
  Writer& _writer;
};

}  // namespace

void EncodeTable(const Context& context, const Type& type, Writer& writer) {
  const FieldTable& table = *type.table;
  Encoder encoder(context, writer);
  lua_pushvalue(context.lua, 2);
  encoder.RunHook(type);
  if (!lua_istable(context.lua, -1)) {
    RejectArgument(context.lua, 2,
                   fmt::format("table expected, got {}", luaL_typename(context.lua, -1)));
  }
  encoder.WriteFields(table);
  lua_pop(context.lua, 1);
}

void EncodeArguments(const Context& context, const Type& type, int last, Writer& writer) {
  const FieldTable& table = *type.table;
  Encoder encoder(context, writer);
  int argument = 1;
  for (const Field& field : table.Fields()) {
    if (++argument > last) break;
    if (lua_isnil(context.lua, argument)) continue;
    lua_pushvalue(context.lua, argument);
    encoder.WriteField(field, table);
    lua_pop(context.lua, 1);
  }
}

}  // namespace Engine::Pb
