// Calls into the Java side of an Android app. On the desktop, `JavaStandIn` answers them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/error.h"

namespace Engine {

inline constexpr std::string_view JavaError = "JavaError";

// `std::monostate` is both void and null.
using JavaValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, std::string,
                               std::vector<std::int32_t>, std::vector<std::int64_t>>;

// Any thread but the main one must be attached while it calls Java.
namespace JavaBridge {

void AttachCurrentThread();
void DetachCurrentThread();
bool IsCurrentThreadAttached();

JavaValue CallStatic(std::string_view className, std::string_view method,
                     const std::vector<JavaValue>& arguments);

}  // namespace JavaBridge

class JavaClass {
 public:
  // `name` must be a literal.
  constexpr explicit JavaClass(std::string_view name) : _name(name) {}

  // Null gives an empty `Result`.
  template <class Result = void>
  Result CallStatic(std::string_view method, const std::vector<JavaValue>& arguments = {}) const {
    const JavaValue result = JavaBridge::CallStatic(_name, method, arguments);
    if constexpr (!std::is_void_v<Result>) {
      if (std::holds_alternative<std::monostate>(result)) return {};
      if (const auto* value = std::get_if<Result>(&result)) return *value;
      Raise(JavaError, "{}.{} has another type of result", _name, method);
    }
  }

 private:
  std::string_view _name;
};

}  // namespace Engine
