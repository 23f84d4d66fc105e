// Values under text keys, each made when it is first wanted. Any thread may use it. Factories run
// outside the lock: when two threads race, both may run theirs, and both get the value stored
// first.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "framework/kernel/pools/kq_factory.h"

namespace DODuzuvozav {

// Asking for a value as another type than it has is an invalid-cast error.
class KQLazyData {
 public:
  template <class T>
  using Factory = std::function<std::shared_ptr<T>()>;

  template <class T>
  std::shared_ptr<T> GetOrCreate(const std::string& key, const Factory<T>& factory) {
    const auto found = Find(key);
    return Cast<T>(key, found ? *found : Store(key, factory()));
  }
  template <class T>
  std::shared_ptr<T> GetOrCreate(const std::string& key, const IKQFactory<T>& factory) {
    return GetOrCreate<T>(key, [&factory] { return factory.Create(); });
  }

  // Does nothing when the key has a value or a factory already.
  template <class T>
  void AddLazy(const std::string& key, Factory<T> factory) {
    Register(key, [factory = std::move(factory)] { return std::any(factory()); });
  }
  template <class T>
  void AddLazy(const std::string& key, std::shared_ptr<IKQFactory<T>> factory) {
    AddLazy<T>(key, [factory = std::move(factory)] { return factory->Create(); });
  }

  // The default is for a key with neither a value nor a factory; a stored null stays null.
  template <class T>
  std::shared_ptr<T> Get(const std::string& key, std::shared_ptr<T> defaultValue = nullptr) {
    const auto found = FindOrRunFactory(key);
    return found ? Cast<T>(key, *found) : defaultValue;
  }

 private:
  template <class T>
  static std::shared_ptr<T> Cast(const std::string& key, const std::any& value) {
    if (const auto* typed = std::any_cast<std::shared_ptr<T>>(&value)) return *typed;
    Raise(ErrorKind::InvalidCast, "the value under '{}' is no {}", key, TypeOf<T>().name);
  }

  std::optional<std::any> Find(const std::string& key);
  std::optional<std::any> FindOrRunFactory(const std::string& key);
  std::any Store(const std::string& key, const std::any& value);
  void Register(const std::string& key, std::function<std::any()> factory);

  std::mutex _mutex;
  std::unordered_map<std::string, std::any> _dataCache;
  std::unordered_map<std::string, std::function<std::any()>> _factoryCache;
};

}  // namespace DODuzuvozav
