// The Protocol Buffers wire format: a reader that checks every bound, and a growing writer.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace Engine::Pb {

static_assert(std::endian::native == std::endian::little, "fixed values are copied as they lie");

enum class WireType : std::uint8_t { Varint, Fixed64, Bytes, GroupStart, GroupEnd, Fixed32, None };

std::string_view NameOf(WireType type);

struct Tag {
  std::uint32_t Number() const { return bits >> 3; }
  WireType Type() const { return static_cast<WireType>(bits & 7); }
  bool operator==(const Tag&) const = default;

  std::uint32_t bits;
};

constexpr Tag MakeTag(std::int32_t number, WireType type) {
  return {static_cast<std::uint32_t>(number) << 3 | static_cast<std::uint32_t>(type)};
}

// One level of nesting, for as long as it lives; too many are an error. Levels are counted across
// calls, since a hook that encodes or decodes uses the same native stack.
class Nesting {
 public:
  static constexpr int Limit = 500;

  Nesting() {
    if (s_depth == Limit) Refuse();
    ++s_depth;
  }
  Nesting(const Nesting&) = delete;
  ~Nesting() { --s_depth; }

 private:
  [[noreturn]] static void Refuse();

  static inline int s_depth = 0;
};

// A read that cannot be completed raises a format error, and stays at the start of its value.
class Reader {
 public:
  explicit Reader(std::string_view bytes, std::size_t position = 0)
      : _origin(bytes.data()), _next(_origin + position), _end(_origin + bytes.size()) {}

  bool AtEnd() const { return _next == _end; }
  std::string_view Rest() const { return {_next, _end}; }
  // From 0, in the bytes that the outermost reader was given.
  std::size_t Position() const { return _next - _origin; }

  std::uint64_t ReadVarint() {
    if (_next != _end && !(*_next & 0x80)) [[likely]] {
      return *_next++;
    }
    return ReadLongVarint();
  }

  template <class Unsigned>
  Unsigned ReadFixed() {
    Unsigned value;
    if (Rest().size() < sizeof value) Refuse(sizeof value == 4 ? "fixed32" : "fixed64");
    std::memcpy(&value, _next, sizeof value);
    _next += sizeof value;
    return value;
  }

  // A value of any of the three numeric wire types.
  std::uint64_t ReadNumber(WireType type) {
    if (type == WireType::Varint) return ReadVarint();
    return type == WireType::Fixed32 ? ReadFixed<std::uint32_t>() : ReadFixed<std::uint64_t>();
  }

  Tag ReadTag() {
    const std::uint64_t bits = ReadVarint();
    if (bits > UINT32_MAX) Refuse("tag");
    return {static_cast<std::uint32_t>(bits)};
  }

  // Takes the next tag only if it is `tag`.
  bool TakeTag(Tag tag) {
    Reader ahead = *this;
    if (AtEnd() || ahead.ReadTag() != tag) return false;
    *this = ahead;
    return true;
  }

  bool HasDelimited() const;
  // A reader of the length-delimited value that comes next.
  Reader ReadDelimited();
  // Passes over the value that follows `tag`.
  void Skip(Tag tag);

  [[noreturn]] void Refuse(std::string_view what) const;

 private:
  bool TryReadVarint(std::uint64_t& value);
  std::uint64_t ReadLongVarint();

  const char* _origin;
  const char* _next;
  const char* _end;
};

class Writer {
 public:
  std::size_t Size() const { return _size; }
  std::string_view Bytes() const { return {_storage.data(), _size}; }
  void Truncate(std::size_t size) { _size = size; }

  void Write(std::string_view bytes) {
    if (bytes.empty()) return;
    std::memcpy(Room(bytes.size()), bytes.data(), bytes.size());
    _size += bytes.size();
  }

  void WriteVarint(std::uint64_t value) { _size += PutVarint(Room(LongestVarint), value); }
  void WriteTag(std::int32_t number, WireType type) { WriteVarint(MakeTag(number, type).bits); }

  // A value of any of the three numeric wire types, or the length that opens a delimited one.
  void WriteNumber(WireType type, std::uint64_t value) {
    if (type != WireType::Fixed32 && type != WireType::Fixed64) return WriteVarint(value);
    std::memcpy(Room(sizeof value), &value, sizeof value);
    _size += type == WireType::Fixed32 ? 4 : 8;
  }

  // What is written between these two becomes one length-delimited value. One byte is set aside for
  // the length, so only a long value has to be moved.
  std::size_t BeginDelimited() {
    Room(1);
    return _size++;
  }
  void EndDelimited(std::size_t begin) {
    const std::size_t length = _size - begin - 1;
    if (length < 0x80) {
      _storage[begin] = static_cast<char>(length);
    } else {
      PutLength(begin, 1);
    }
  }

  // Inserts at `position` the length of what follows it.
  void InsertLength(std::size_t position) { PutLength(std::min(position, _size), 0); }

 private:
  static constexpr std::size_t LongestVarint = 10;

  static std::size_t PutVarint(char* out, std::uint64_t value) {
    std::size_t count = 0;
    for (; value >= 0x80; value >>= 7) out[count++] = static_cast<char>(value | 0x80);
    out[count] = static_cast<char>(value);
    return count + 1;
  }

  char* Room(std::size_t count) {
    if (_storage.size() - _size < count) Grow(count);
    return _storage.data() + _size;
  }
  void Grow(std::size_t count);
  void PutLength(std::size_t position, std::size_t setAside);

  std::vector<char> _storage;
  std::size_t _size = 0;
};

}  // namespace Engine::Pb
