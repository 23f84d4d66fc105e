// However a stream is split, it gives the same packets as when it comes in one piece.
#include <cstdlib>
#include <vector>

#include "engine/core/error.h"
#include "framework/net/receive_cache.h"

using namespace DODuzuvozav;

namespace {

std::vector<std::string> Receive(std::string_view stream, std::size_t pieceSize,
                                 const PacketBuilder& builder) {
  std::vector<std::string> packets;
  const auto keep = [&](std::string payload) { packets.push_back(std::move(payload)); };
  ReceiveCache cache;
  for (std::size_t start = 0; start < stream.size(); start += pieceSize) {
    try {
      if (!cache.Append(stream.substr(start, pieceSize), builder, keep)) break;
    } catch (const Error&) {
      // Going on shows that a failure delivers nothing twice.
    }
  }
  return packets;
}

}  // namespace

// The first three bytes choose the cipher, the size of a sound first frame, and the pieces' size.
extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  if (size < 3) return 0;
  const auto builder = Make<PacketBuilder>();
  builder->usingCrypt = data[0] & 1;
  const std::string first(data[0] & 2 ? ReceiveCache::Capacity - 17 - data[1] : data[1], 'x');
  const std::string stream = builder->Build(first) + std::string(data + 3, data + size);

  const auto packets = Receive(stream, stream.size(), *builder);
  if (packets.at(0) != first || packets != Receive(stream, data[2] + 1, *builder)) std::abort();
  return 0;
}
