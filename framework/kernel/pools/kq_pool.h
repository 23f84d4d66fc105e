// A first-in-first-out pool of objects. Once it is set up, any thread may use it.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include "framework/kernel/pools/kq_factory.h"

namespace DODuzuvozav {

template <class T>
struct IKQPool {
  using Test = std::function<bool(T&)>;

  virtual ~IKQPool() = default;

  // An object that fails this test is not kept. It runs under the pool's lock.
  virtual IKQPool& SetOnRecycleProcessor(Test test) = 0;
  // An object that fails this test is dropped instead of handed out.
  virtual IKQPool& SetOnRetriveProcessor(Test test) = 0;

  // The oldest idle object, else a new one; null when the new one fails the test too.
  virtual std::unique_ptr<T> Retrive() = 0;
  virtual void Recycle(std::unique_ptr<T> obj) = 0;
};

template <class T>
class KQPool final : public IKQPool<T> {
 public:
  using Test = typename IKQPool<T>::Test;

  template <std::derived_from<IKQFactory<T>> Factory>
  KQPool(Factory factory, int initLength, int maxLength)
      : initLength(initLength),
        maxLength(maxLength),
        _factory(std::make_unique<Factory>(std::move(factory))) {
    if (initLength < 0) Raise(ErrorKind::Argument, "Invalid init length");
    if (maxLength <= 0 || maxLength < initLength) Raise(ErrorKind::Argument, "Invalid max length");
    for (int i = 0; i < initLength; ++i) _pool.push_back(_factory->Create());
  }

  KQPool& SetOnRecycleProcessor(Test test) override {
    _onRecycleProcessor = std::move(test);
    return *this;
  }

  KQPool& SetOnRetriveProcessor(Test test) override {
    _onRetriveProcessor = std::move(test);
    return *this;
  }

  std::unique_ptr<T> Retrive() override {
    if (auto idle = TakeOldest(); MayHandOut(idle)) return idle;
    auto made = _factory->Create();
    return MayHandOut(made) ? std::move(made) : nullptr;
  }

  void Recycle(std::unique_ptr<T> obj) override {
    if (!obj) return;
    const std::scoped_lock lock(_mutex);
    if (std::ssize(_pool) < maxLength && (!_onRecycleProcessor || _onRecycleProcessor(*obj))) {
      _pool.push_back(std::move(obj));
    }
  }

  const int initLength;
  const int maxLength;

 private:
  std::unique_ptr<T> TakeOldest() {
    const std::scoped_lock lock(_mutex);
    if (_pool.empty()) return nullptr;
    auto oldest = std::move(_pool.front());
    _pool.pop_front();
    return oldest;
  }

  bool MayHandOut(const std::unique_ptr<T>& obj) const {
    return obj && (!_onRetriveProcessor || _onRetriveProcessor(*obj));
  }

  std::unique_ptr<IKQFactory<T>> _factory;
  Test _onRecycleProcessor;
  Test _onRetriveProcessor;
  std::mutex _mutex;
  std::deque<std::unique_ptr<T>> _pool;
};

}  // namespace DODuzuvozav
