/*
 * Builds and reads frames of a fixed 16-byte header and a payload. Build enciphers first and
 * measures afterwards, so the header's length counts the bytes that really travel. Parse checks
 * the header before it cuts the payload out and deciphers it. TryParsePacketLength raises nothing,
 * so a growing buffer can be polled with it until a whole frame is there for Parse.
 */
#include "framework/net/packet_builder.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/core/error.h"
#include "framework/net/aes_packet_crypto.h"

namespace DODuzuvozav {
namespace {

static_assert(std::endian::native == std::endian::little, "the length is copied as it lies");

constexpr std::size_t LengthOffset = PacketBuilder::PACK_HEAD_MAGIC_START_STR.size();

std::int32_t PayloadLength(std::string_view header) {
  std::int32_t length;
  std::memcpy(&length, header.data() + LengthOffset, sizeof length);
  return length;
}

}  // namespace

std::string PacketBuilder::Build(std::string_view payload) const {
  std::string enciphered;
  // The view now points into the local string, which therefore lives until the frame is put
  // together.
  if (usingCrypt) payload = enciphered = AESPacketCrypto::Encrypt(payload, Key());
  if (payload.size() > INT32_MAX) Raise(ErrorKind::Argument, "the payload is too large");

  const auto length = static_cast<std::int32_t>(payload.size());
  std::string frame(PACK_HEAD_MAGIC_START_STR);
  // Growing the string fills the reserved bytes with zeros.
  frame.resize(PACK_HEAD_LENGTH);
  std::memcpy(frame.data() + LengthOffset, &length, sizeof length);
  frame += payload;
  return frame;
}

std::string PacketBuilder::Parse(std::string_view bytes) const {
  if (!bytes.starts_with(PACK_HEAD_MAGIC_START_STR)) Raise(ApplicationError, "invalid protocol");
  const std::ptrdiff_t available = std::ssize(bytes) - PACK_HEAD_LENGTH;
  // With 10 bytes `available` is -6, so the header is not read and a length of 0 already counts as
  // incomplete.
  const std::int32_t length = available >= 0 ? PayloadLength(bytes) : 0;
  if (length > available) Raise(ApplicationError, "incomplete packet");
  if (length < 0) Raise(ApplicationError, "invalid payload length {}", length);

  const std::string_view payload = bytes.substr(PACK_HEAD_LENGTH, length);
  return usingCrypt ? AESPacketCrypto::Decrypt(payload, Key()) : std::string(payload);
}

int PacketBuilder::TryParsePacketLength(std::string_view bytes) const {
  if (bytes.size() < PACK_HEAD_LENGTH || !bytes.starts_with(PACK_HEAD_MAGIC_START_STR)) return -1;
  // Unsigned, so that the greatest lengths wrap to negative ones and do not overflow.
  return static_cast<int>(static_cast<std::uint32_t>(PayloadLength(bytes)) + PACK_HEAD_LENGTH);
}

}  // namespace DODuzuvozav
