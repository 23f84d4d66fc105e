/*
 * Gathers stream bytes in a bounded buffer and cuts whole frames off its front, piece by piece
 * when the input exceeds the room left.
 */
#include "framework/net/receive_cache.h"

#include <utility>

namespace DODuzuvozav {

bool ReceiveCache::Append(std::string_view bytes, const INetStreamPacketBuilder& builder,
                          const std::function<void(std::string)>& onPayload) {
  while (!bytes.empty()) {
    // Cut only moves an offset; what it handed over is erased here at once, before the room is
    // measured.
    _bytes.erase(0, std::exchange(_cut, 0));
    const std::string_view piece = bytes.substr(0, Capacity - _bytes.size());
    if (piece.empty()) return false;
    _bytes += piece;
    bytes.remove_prefix(piece.size());
    Cut(builder, onPayload);
  }
  return true;
}

void ReceiveCache::Clear() {
  _bytes.clear();
  _cut = 0;
}

void ReceiveCache::Cut(const INetStreamPacketBuilder& builder,
                       const std::function<void(std::string)>& onPayload) {
  while (true) {
    const std::string_view rest = std::string_view(_bytes).substr(_cut);
    const int length = builder.TryParsePacketLength(rest);
    if (length <= 0 || length > std::ssize(rest)) return;
    std::string payload = builder.Parse(rest.substr(0, length));
    // Moved on before the callback, so that one which raises is not given the same payload again.
    _cut += length;
    onPayload(std::move(payload));
  }
}

}  // namespace DODuzuvozav
