/*
 * Holds the parts of the wire format that are too long for the inline paths. A varint or delimited
 * read works on a copy and moves the reader only once the whole value is known to be there. A
 * delimited value comes back as a narrower reader over the same bytes, while the writer makes room
 * in finished output to put a length before it.
 */
#include "engine/script/pb/wire.h"

#include <algorithm>
#include <array>

#include "engine/core/error.h"

namespace Engine::Pb {

std::string_view NameOf(WireType type) {
  static constexpr std::array Names{"varint", "64bit", "bytes", "gstart", "gend", "32bit"};
  return type < WireType::None ? Names[static_cast<std::size_t>(type)] : "<unknown>";
}

void Nesting::Refuse() { Raise(ErrorKind::Format, "message too many levels (over {})", Limit); }

void Reader::Refuse(std::string_view what) const {
  Raise(ErrorKind::Format, "invalid {} value at offset {}", what, Position() + 1);
}

bool Reader::TryReadVarint(std::uint64_t& value) {
  const char* next = _next;
  std::uint64_t bits = 0;
  // Ten bytes at most, with shifts 0 to 63; of the tenth only the lowest bit still fits. A tenth
  // byte that asks for another makes the read fail.
  for (int shift = 0; shift < 64 && next != _end; shift += 7) {
    const auto byte = static_cast<std::uint8_t>(*next++);
    bits |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
    if (byte < 0x80) {
      _next = next;
      value = bits;
      return true;
    }
  }
  return false;
}

std::uint64_t Reader::ReadLongVarint() {
  std::uint64_t value;
  if (!TryReadVarint(value)) Refuse("varint");
  return value;
}

bool Reader::HasDelimited() const {
  Reader value = *this;
  std::uint64_t length;
  return value.TryReadVarint(length) && length <= value.Rest().size();
}

Reader Reader::ReadDelimited() {
  Reader value = *this;
  std::uint64_t length;
  if (!value.TryReadVarint(length)) {
    Raise(ErrorKind::Format, "invalid bytes length: 0 (at offset {})", Position() + 1);
  }
  if (length > value.Rest().size()) {
    Raise(ErrorKind::Format, "unfinished bytes (len {} at offset {})", length,
          value.Position() + 1);
  }
  _next = value._end = value._next + length;
  return value;
}

void Reader::Skip(Tag tag) {
  switch (tag.Type()) {
    case WireType::Varint:
    case WireType::Fixed32:
    case WireType::Fixed64:
      ReadNumber(tag.Type());
      break;
    case WireType::Bytes:
      ReadDelimited();
      break;
    case WireType::GroupStart: {
      const Nesting nesting;
      // An end tag with another number is not taken here, so it reaches the default case below and
      // is refused. Data that ends inside the group fails in ReadTag.
      const Tag end = MakeTag(static_cast<std::int32_t>(tag.Number()), WireType::GroupEnd);
      while (!TakeTag(end)) Skip(ReadTag());
      break;
    }
    default:
      Refuse(NameOf(tag.Type()));
  }
}

void Writer::Grow(std::size_t count) {
  constexpr std::size_t Least = 64;
  _storage.resize(std::max({_size + count, 2 * _storage.size(), Least}));
}

void Writer::PutLength(std::size_t position, std::size_t setAside) {
  const std::size_t length = _size - position - setAside;
  char prefix[LongestVarint];
  const std::size_t count = PutVarint(prefix, length);
  Room(count);
  // Taken after Room, which may move the storage. With 200 bytes and one set aside, the prefix is
  // C8 01, so the content moves up by one and the size grows by one.
  char* at = _storage.data() + position;
  std::memmove(at + count, at + setAside, length);
  std::memcpy(at, prefix, count);
  _size += count - setAside;
}

}  // namespace Engine::Pb
