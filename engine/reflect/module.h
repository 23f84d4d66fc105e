// Code modules: named lists of type descriptions. Each has one `Declare` function, and the programs
// load the modules in order, so nothing depends on static initialisers or on what the linker keeps.
#pragma once

#include <string_view>
#include <type_traits>

#include "engine/reflect/class_builder.h"
#include "engine/reflect/modules.h"

namespace Engine {

class Module : public ModuleInfo {
 public:
  // Describes a class derived from `Object`; `Base` is its nearest described base.
  template <class T, class Base = Object>
  ClassBuilder<T> Class(std::string_view name) {
    static_assert(std::is_base_of_v<Base, T> && std::is_base_of_v<Object, Base>);
    TypeInfo& type = Add(TypeOf<T>(), name);
    if constexpr (!std::is_same_v<T, Base>) type.base = &TypeOf<Base>();
    // Scripts must be able to name whatever derives from a class that they can name.
    type.isScriptVisible = !std::is_same_v<Base, Object> && TypeOf<Base>().isScriptVisible;
    type.isAbstract = std::is_abstract_v<T>;
    type.isInstance = [](const Object& object) { return !!dynamic_cast<const T*>(&object); };
    if constexpr (std::is_default_constructible_v<T>) {
      type.create = []() -> Ref<Object> { return Make<T>(); };
    }
    return ClassBuilder<T>(type);
  }

  // Adds members to a class that is described elsewhere.
  template <class T>
  ClassBuilder<T> Extend() {
    return ClassBuilder<T>(TypeOf<T>());
  }

  // Describes a plain struct that is the type of a field, or a class with static members only.
  template <class T>
  ClassBuilder<T> Record(std::string_view name) {
    static_assert(!std::is_base_of_v<Object, T>);
    return ClassBuilder<T>(Add(TypeOf<T>(), name));
  }

  // Describes free functions under one name. Several files may add to the same namespace.
  ClassBuilder<void> Namespace(std::string_view name) {
    return ClassBuilder<void>(AddNamespace(name));
  }

  template <class E>
  EnumBuilder<E> Enum(std::string_view name) {
    TypeInfo& type = Add(TypeOf<E>(), name);
    type.isScriptVisible = true;
    return EnumBuilder<E>(type);
  }

 private:
  TypeInfo& Add(TypeInfo& type, std::string_view name);
  TypeInfo& AddNamespace(std::string_view name);
};

}  // namespace Engine
