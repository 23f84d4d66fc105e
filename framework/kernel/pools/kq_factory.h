// Factories: objects that make other objects.
#pragma once

#include <concepts>
#include <functional>
#include <memory>

#include "engine/core/object.h"
#include "engine/reflect/type_info.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav {

template <class T>
struct IKQFactory {
  virtual ~IKQFactory() = default;
  virtual std::unique_ptr<T> Create() const = 0;
};

// Makes each object, a `Concrete`, from copies of the recorded arguments.
template <class T, class Concrete = T>
class KQConstructorFactory final : public IKQFactory<T> {
 public:
  KQConstructorFactory() {
    if constexpr (std::default_initializable<Concrete>) WithArgs();
  }

  template <class... Args>
    requires std::constructible_from<Concrete, const Args&...>
  KQConstructorFactory& WithArgs(Args... args) {
    _construct = [args...] { return std::make_unique<Concrete>(args...); };
    return *this;
  }

  std::unique_ptr<T> Create() const override {
    if (!_construct) {
      Raise(ErrorKind::InvalidOperation, "a {} needs arguments", TypeOf<Concrete>().name);
    }
    return _construct();
  }

 private:
  std::function<std::unique_ptr<T>()> _construct;
};

}  // namespace DODuzuvozav
