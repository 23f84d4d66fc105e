#include "framework/kernel/pools/dictionary_pool.h"

#include "framework/kernel/pools/kq_pool.h"

namespace DODuzuvozav::DictionaryPool {
namespace {

constexpr int MaxIdle = 150;

KQPool<Dictionary>& Cache() {
  [[clang::no_destroy]] static KQPool<Dictionary> s_cache(KQConstructorFactory<Dictionary>(), 0,
                                                          MaxIdle);
  return s_cache;
}

}  // namespace

std::unique_ptr<Dictionary> Retrive() { return Cache().Retrive(); }

void Recycle(std::unique_ptr<Dictionary> item) {
  if (item) item->clear();
  Cache().Recycle(std::move(item));
}

void Recycle(std::vector<std::unique_ptr<Dictionary>>& list) {
  for (auto& item : list) Recycle(std::move(item));
  list.clear();
}

}  // namespace DODuzuvozav::DictionaryPool
