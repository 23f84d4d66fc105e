// A list of listeners that may be changed, or destroyed, by the listeners it is calling.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/error.h"

namespace Engine {

// Unique in the process, so an id can be offered to any event. 0 stands for no listener.
using ListenerId = std::uint32_t;

inline ListenerId NextListenerId() {
  static std::atomic<ListenerId> s_last = 0;
  return ++s_last;
}

// A listener added during a call is first heard in the next; one removed is not heard again.
// Not locked: an event belongs to one thread.
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  constexpr Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  ~Event() { Clear(); }

  ListenerId Add(Listener listener) {
    const ListenerId id = NextListenerId();
    Unshared().push_back(std::make_shared<Entry>(Entry{id, std::move(listener)}));
    return id;
  }

  void Remove(ListenerId id) {
    RemoveEntries([id](const Entry& entry) { return entry.id == id; });
  }

  template <class Test>
  void RemoveIf(Test test) {
    RemoveEntries([&](const Entry& entry) { return test(entry.listener); });
  }

  void Clear() {
    RemoveEntries([](const Entry&) { return true; });
  }

  bool IsEmpty() const { return !_entries || _entries->empty(); }

  // An error from a listener ends the call and reaches the caller.
  void Invoke(Args... args) const {
    ForEach([&](const Listener& listener) { listener(args...); });
  }

  // An error from a listener is reported, and the others are still called.
  void InvokeReported(Args... args) const {
    ForEach([&](const Listener& listener) { RunReported([&] { listener(args...); }); });
  }

 private:
  struct Entry {
    ListenerId id;
    Listener listener;
    bool removed = false;
  };
  using Entries = std::vector<std::shared_ptr<Entry>>;

  // A call in progress shares the list, so a change then works on a copy.
  Entries& Unshared() {
    if (!_entries) _entries = std::make_shared<Entries>();
    if (_entries.use_count() > 1) _entries = std::make_shared<Entries>(*_entries);
    return *_entries;
  }

  template <class Test>
  void RemoveEntries(Test test) {
    if (IsEmpty()) return;
    // What a listener captured may reach this event as it dies, so it outlives the change.
    Entries removed;
    std::erase_if(Unshared(), [&](const std::shared_ptr<Entry>& entry) {
      entry->removed = test(*entry);
      if (entry->removed) removed.push_back(entry);
      return entry->removed;
    });
  }

  template <class Call>
  void ForEach(Call call) const {
    if (IsEmpty()) return;
    const std::shared_ptr<Entries> snapshot = _entries;
    for (const auto& entry : *snapshot) {
      if (!entry->removed) call(entry->listener);
    }
  }

  std::shared_ptr<Entries> _entries;
};

}  // namespace Engine
