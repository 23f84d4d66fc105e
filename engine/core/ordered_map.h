// A hash map that is walked in insertion order. Assigning to a present key keeps its place, and an
// entry never moves in memory.
#pragma once

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <list>
#include <utility>
#include <vector>

namespace Engine {

template <class Key, class Value>
class OrderedMap {
  using Entries = std::list<std::pair<const Key, Value>>;

 public:
  using key_type = Key;
  using mapped_type = Value;
  using value_type = typename Entries::value_type;
  using iterator = typename Entries::iterator;
  using const_iterator = typename Entries::const_iterator;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> entries) {
    for (const auto& [key, value] : entries) (*this)[key] = value;
  }
  OrderedMap(const OrderedMap& other) {
    for (const auto& [key, value] : other) (*this)[key] = value;
  }
  OrderedMap(OrderedMap&&) noexcept = default;
  OrderedMap& operator=(OrderedMap other) noexcept {
    _entries.swap(other._entries);
    _slots.swap(other._slots);
    return *this;
  }

  Value& operator[](const Key& key) {
    if (2 * size() >= _slots.size()) Grow();
    const std::size_t hash = HashOf(key);
    Slot& slot = _slots[PlaceOf(key, hash)];
    if (!slot.hash) slot = {hash, _entries.emplace(_entries.end(), key, Value())};
    return slot.entry->second;
  }

  // The value under `key`, or null.
  Value* Find(const Key& key) {
    if (empty()) return nullptr;
    const Slot& slot = _slots[PlaceOf(key, HashOf(key))];
    return slot.hash ? &slot.entry->second : nullptr;
  }
  const Value* Find(const Key& key) const { return const_cast<OrderedMap*>(this)->Find(key); }

  bool contains(const Key& key) const { return Find(key) != nullptr; }

  bool erase(const Key& key) {
    if (!contains(key)) return false;
    std::size_t place = PlaceOf(key, HashOf(key));
    // The value dies only once the map is whole again, in case its destructor looks here.
    Entries removed;
    removed.splice(removed.end(), _entries, std::exchange(_slots[place], {}).entry);
    // A search stops at a free slot, so those that follow are placed afresh.
    while (_slots[place = Wrap(place + 1)].hash) Place(std::exchange(_slots[place], {}));
    return true;
  }

  void clear() { *this = OrderedMap(); }

  bool empty() const { return _entries.empty(); }
  std::size_t size() const { return _entries.size(); }
  iterator begin() { return _entries.begin(); }
  iterator end() { return _entries.end(); }
  const_iterator begin() const { return _entries.begin(); }
  const_iterator end() const { return _entries.end(); }

  bool operator==(const OrderedMap& other) const { return _entries == other._entries; }

 private:
  // One flat array, at most half full: a large map with a node for each key is built and freed at
  // the speed of its cache misses.
  struct Slot {
    // 0 for a free slot.
    std::size_t hash = 0;
    iterator entry;
  };

  // Mixed, because numbers and pointers hash to themselves.
  static std::size_t HashOf(const Key& key) {
    return (std::hash<Key>()(key) * 0x9E3779B97F4A7C15 >> 32) + 1;
  }

  std::size_t Wrap(std::size_t place) const { return place & (_slots.size() - 1); }

  // The slot that holds `key`, or else the free one where it belongs.
  std::size_t PlaceOf(const Key& key, std::size_t hash) const {
    for (std::size_t place = Wrap(hash);; place = Wrap(place + 1)) {
      const Slot& slot = _slots[place];
      if (!slot.hash || (slot.hash == hash && slot.entry->first == key)) return place;
    }
  }

  void Place(Slot slot) { _slots[PlaceOf(slot.entry->first, slot.hash)] = slot; }

  void Grow() {
    const std::size_t count = std::max<std::size_t>(8, 2 * _slots.size());
    for (const Slot& slot : std::exchange(_slots, std::vector<Slot>(count))) {
      if (slot.hash) Place(slot);
    }
  }

  Entries _entries;
  std::vector<Slot> _slots;
};

}  // namespace Engine
