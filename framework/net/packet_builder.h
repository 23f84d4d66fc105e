// The frame in which every packet travels: "BM", the payload's length as a little-endian 32-bit
// integer, ten reserved bytes, and the payload, which may be enciphered.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav {

inline constexpr std::string_view ApplicationError = "ApplicationError";

struct INetStreamPacketBuilder {
  virtual std::string Build(std::string_view payload) const = 0;
  // The payload of the frame at the start of `bytes`.
  virtual std::string Parse(std::string_view bytes) const = 0;
  // The length that the frame at the start of `bytes` announces, header included; -1 while the
  // header is incomplete, and for a wrong magic.
  virtual int TryParsePacketLength(std::string_view bytes) const = 0;

  bool usingCrypt = false;
  // None stands for the default key.
  std::optional<std::string> cryptoKey;

 protected:
  ~INetStreamPacketBuilder() = default;
};

class PacketBuilder final : public Object, public INetStreamPacketBuilder {
 public:
  static constexpr int PACK_HEAD_LENGTH = 16;
  static constexpr std::string_view PACK_HEAD_MAGIC_START_STR = "BM";

  std::string Build(std::string_view payload) const override;
  std::string Parse(std::string_view bytes) const override;
  int TryParsePacketLength(std::string_view bytes) const override;

 private:
  std::string_view Key() const { return cryptoKey ? *cryptoKey : std::string_view(); }
};

}  // namespace DODuzuvozav
