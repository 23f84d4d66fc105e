// A hash map that is walked in insertion order. Assigning to a present key keeps its place.
#pragma once

#include <initializer_list>
#include <list>
#include <unordered_map>
#include <utility>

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
    _index.swap(other._index);
    return *this;
  }

  Value& operator[](const Key& key) {
    const auto [found, added] = _index.try_emplace(key);
    if (added) found->second = _entries.emplace(_entries.end(), key, Value());
    return found->second->second;
  }

  // The value under `key`, or null.
  Value* Find(const Key& key) {
    const auto found = _index.find(key);
    return found == _index.end() ? nullptr : &found->second->second;
  }
  const Value* Find(const Key& key) const { return const_cast<OrderedMap*>(this)->Find(key); }

  bool contains(const Key& key) const { return _index.contains(key); }

  bool erase(const Key& key) {
    const auto found = _index.find(key);
    if (found == _index.end()) return false;
    // The value dies only once the map is whole again, in case its destructor looks here.
    Entries removed;
    removed.splice(removed.end(), _entries, found->second);
    _index.erase(found);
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
  Entries _entries;
  std::unordered_map<Key, iterator> _index;
};

}  // namespace Engine
