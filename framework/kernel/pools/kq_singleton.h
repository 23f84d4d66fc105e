// One instance of each class, for code outside the container. Any thread may ask. When two race,
// both may run their factory, and both get the instance stored first.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include "framework/kernel/pools/kq_factory.h"

namespace DODuzuvozav {

class KQSingleton {
 public:
  template <class T>
  static std::shared_ptr<T> GetInstance() {
    return GetInstance<T>(KQConstructorFactory<T>());
  }

  template <class T>
  static std::shared_ptr<T> GetInstance(const IKQFactory<T>& factory) {
    return GetInstance<T>([&factory](const TypeInfo&) { return factory.Create(); });
  }

  template <class T>
  static std::shared_ptr<T> GetInstance(
      const std::function<std::shared_ptr<T>(const TypeInfo&)>& factory) {
    if (auto stored = Find<T>()) return stored;
    const std::shared_ptr<T> made = factory(TypeOf<T>());
    const std::scoped_lock lock(s_mutex);
    if (!s_instance<T>) s_instance<T> = made;
    return s_instance<T>;
  }

  // Gives the instance that was stored, if any.
  template <class T>
  static std::shared_ptr<T> DestroySingleton() {
    const std::scoped_lock lock(s_mutex);
    return std::exchange(s_instance<T>, nullptr);
  }

  template <class T>
  static bool HasInstance() {
    return Find<T>() != nullptr;
  }

 private:
  template <class T>
  static std::shared_ptr<T> Find() {
    const std::scoped_lock lock(s_mutex);
    return s_instance<T>;
  }

  static inline constinit std::mutex s_mutex;
  template <class T>
  [[clang::no_destroy]] static inline constinit std::shared_ptr<T> s_instance;
};

}  // namespace DODuzuvozav
