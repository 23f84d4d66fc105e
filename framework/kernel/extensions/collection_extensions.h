// Shorthands for collections.
#pragma once

namespace DODuzuvozav::CollectionExtensions {

// Empties a queue that other threads may be using. Its `TryDequeue` tests false once it is empty.
template <class ConcurrentQueue>
void Clear(ConcurrentQueue& queue) {
  while (queue.TryDequeue()) {
  }
}

}  // namespace DODuzuvozav::CollectionExtensions
