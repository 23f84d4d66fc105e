// Cuts the received stream into packets, however it was split on the way.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "framework/net/packet_builder.h"

namespace DODuzuvozav {

class ReceiveCache {
 public:
  // The longest frame that can be received, header included.
  static constexpr std::size_t Capacity = 65536;

  // Hands over each payload that `bytes` complete, once. A frame that fails to parse raises its
  // error and stays at the head. False, with the rest of `bytes` dropped, when the cache is full
  // behind a head that can never complete.
  [[nodiscard]] bool Append(std::string_view bytes, const INetStreamPacketBuilder& builder,
                            const std::function<void(std::string)>& onPayload);

  void Clear();

 private:
  void Cut(const INetStreamPacketBuilder& builder,
           const std::function<void(std::string)>& onPayload);

  std::string _bytes;
  // How many of them have been handed over.
  std::size_t _cut = 0;
};

}  // namespace DODuzuvozav
