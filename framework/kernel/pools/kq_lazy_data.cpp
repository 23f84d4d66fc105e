#include "framework/kernel/pools/kq_lazy_data.h"

namespace DODuzuvozav {

std::optional<std::any> KQLazyData::Find(const std::string& key) {
  const std::scoped_lock lock(_mutex);
  const auto found = _dataCache.find(key);
  if (found == _dataCache.end()) return std::nullopt;
  return found->second;
}

std::optional<std::any> KQLazyData::FindOrRunFactory(const std::string& key) {
  std::unique_lock lock(_mutex);
  if (const auto found = _dataCache.find(key); found != _dataCache.end()) return found->second;
  const auto factory = _factoryCache.extract(key);
  lock.unlock();
  if (!factory) return std::nullopt;
  return Store(key, factory.mapped()());
}

std::any KQLazyData::Store(const std::string& key, const std::any& value) {
  const std::scoped_lock lock(_mutex);
  return _dataCache.try_emplace(key, value).first->second;
}

void KQLazyData::Register(const std::string& key, std::function<std::any()> factory) {
  const std::scoped_lock lock(_mutex);
  if (!_dataCache.contains(key)) _factoryCache.try_emplace(key, std::move(factory));
}

}  // namespace DODuzuvozav
