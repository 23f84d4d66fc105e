// The loaded message and enum types, each compiled into a table of its fields.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/script/pb/wire.h"

namespace Engine::Pb {

// Numbered as in a descriptor.
enum class FieldType : std::uint8_t {
  Unknown,
  Double,
  Float,
  Int64,
  UInt64,
  Int32,
  Fixed64,
  Fixed32,
  Bool,
  String,
  Group,
  Message,
  Bytes,
  UInt32,
  Enum,
  SFixed32,
  SFixed64,
  SInt32,
  SInt64,
};

struct FieldTypeInfo {
  std::string_view name;
  WireType wire;
  // What stands for the type in the formats of buffers and slices.
  char letter;
};

inline constexpr std::array<FieldTypeInfo, 19> FieldTypes{{
    {"<unknown>", WireType::None, '!'},   {"double", WireType::Fixed64, 'F'},
    {"float", WireType::Fixed32, 'f'},    {"int64", WireType::Varint, 'I'},
    {"uint64", WireType::Varint, 'U'},    {"int32", WireType::Varint, 'i'},
    {"fixed64", WireType::Fixed64, 'X'},  {"fixed32", WireType::Fixed32, 'x'},
    {"bool", WireType::Varint, 'b'},      {"string", WireType::Bytes, 't'},
    {"group", WireType::GroupStart, 'g'}, {"message", WireType::Bytes, 'S'},
    {"bytes", WireType::Bytes, 's'},      {"uint32", WireType::Varint, 'u'},
    {"enum", WireType::Varint, 'v'},      {"sfixed32", WireType::Fixed32, 'y'},
    {"sfixed64", WireType::Fixed64, 'Y'}, {"sint32", WireType::Varint, 'j'},
    {"sint64", WireType::Varint, 'J'},
}};

constexpr const FieldTypeInfo& InfoOf(FieldType type) {
  return FieldTypes[static_cast<std::size_t>(type)];
}

constexpr bool IsPackable(FieldType type) {
  const WireType wire = InfoOf(type).wire;
  return wire == WireType::Varint || wire == WireType::Fixed32 || wire == WireType::Fixed64;
}

// A name that is kept as a Lua string, so that it is pushed and recognised without hashing it.
struct Name {
  std::string text;
  int slot = 0;
  // Lua holds each text once, so the string's address identifies it.
  const void* identity = nullptr;
};

struct Type;

// A field of a message, or a value of an enum.
struct Field {
  bool IsInOneof() const { return oneofIndex >= 0; }
  bool HoldsMessage() const { return type == FieldType::Message || type == FieldType::Group; }

  Name name;
  std::int32_t number = 0;
  FieldType type = FieldType::Unknown;
  bool isRepeated = false;
  bool isPacked = false;
  bool isExtension = false;
  // The message or enum type that it holds; the schema links `target` by `targetName`.
  const Type* target = nullptr;
  Name targetName;
  int oneofIndex = -1;
  Name oneofName;
  std::optional<std::string> defaultText;
};

enum class Kind : std::uint8_t { Message, Enum, Map };

// Never changed once made. Of the enum values that share a number, the last one names it.
class FieldTable {
 public:
  FieldTable(Kind kind, bool isProto3, std::vector<Field> fields);
  FieldTable(const FieldTable&) = delete;

  // In the order of their numbers.
  std::span<const Field> Fields() const { return _fields; }

  const Field* WithNumber(std::int64_t number) const {
    const auto index = static_cast<std::uint64_t>(number);
    return index < _byNumber.size() ? _byNumber[index] : Search(number);
  }

  const Field* WithName(const void* identity) const {
    for (std::size_t at = Hash(identity);; ++at) {
      const Field* field = _byName[at & (_byName.size() - 1)];
      if (!field || field->name.identity == identity) return field;
    }
  }

  const Kind kind;
  const bool isProto3;

 private:
  static std::size_t Hash(const void* identity) {
    return reinterpret_cast<std::uintptr_t>(identity) * 0x9E3779B97F4A7C15 >> 32;
  }
  const Field* Search(std::int64_t number) const;

  std::vector<Field> _fields;
  // The small numbers only.
  std::vector<const Field*> _byNumber;
  // Open addressing, at most half full.
  std::vector<const Field*> _byName;
};

struct Type {
  // In full, with the leading dot.
  Name name;
  // Null while the type is only named by others: before it is loaded, and after it is cleared.
  std::unique_ptr<const FieldTable> table;
};

// What a descriptor says of one type: all of its own fields, or extensions to it.
struct Declaration {
  Name name;
  Kind kind = Kind::Message;
  bool isProto3 = false;
  bool isExtension = false;
  std::vector<Field> fields;
};

struct Descriptors {
  // None when the bytes are not a usable `FileDescriptorSet`.
  std::optional<std::vector<Declaration>> declarations;
  // How many bytes were read.
  std::size_t position = 0;
};

using NameMaker = std::function<Name(std::string_view)>;

Descriptors ReadDescriptors(std::string_view bytes, const NameMaker& makeName);

class Schema {
 public:
  // A script can change the schema from a hook or a finaliser, in the middle of any call. While a
  // pin exists, the types and field tables that are dropped stay in memory.
  class Pin {
   public:
    explicit Pin(Schema& schema) : _schema(schema) { ++schema._pins; }
    Pin(const Pin&) = delete;
    ~Pin() {
      if (--_schema._pins == 0 && !_schema._dropped.empty()) _schema._dropped = Dropped();
    }

   private:
    Schema& _schema;
  };

  // These two give loaded types only. The leading dot of `name` is optional.
  const Type* Find(std::string_view name) const;
  const Type* FirstAfter(std::string_view name) const;

  void Add(Declaration declaration);
  void Clear();
  void Remove(const Type& type);
  void Remove(const Type& type, const Field& field);

 private:
  // By name, without the leading dot.
  using Types = std::map<std::string, Type, std::less<>>;
  using Dropped = std::vector<std::shared_ptr<const void>>;

  Type& Named(const Name& name);
  void SetTable(Type& type, std::unique_ptr<const FieldTable> table);

  Types _types;
  Dropped _dropped;
  int _pins = 0;
};

}  // namespace Engine::Pb
