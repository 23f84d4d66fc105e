// Objects and their counted handles.
//
// An object's memory lasts as long as any handle to it, and at least to the end of the frame in
// which it was destroyed. Destroying it only marks it dead: a handle to it then tests false, and
// using that handle raises an error that names the class.
#pragma once

#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <typeinfo>
#include <utility>

#include "engine/core/event.h"

namespace Engine {

class TypeInfo;
template <class T>
class Ref;

TypeInfo& DescriptionOf(const std::type_info& type);

// The description of `T`. It exists for every class, and is empty until a module fills it.
template <class T>
TypeInfo& TypeOf() {
  static TypeInfo& s_type = DescriptionOf(typeid(T));
  return s_type;
}

class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  const TypeInfo& GetType() const { return _type ? *_type : DescriptionOf(typeid(*this)); }

  // True until `Destroy` has returned, so an object is usable in its own last callbacks.
  bool IsAlive() const { return _life.load(std::memory_order_relaxed) != Life::Dead; }
  bool IsBeingDestroyed() const { return _life.load(std::memory_order_relaxed) != Life::Alive; }

  // Takes effect at once; a second call does nothing. Main thread only.
  void Destroy();

 protected:
  // Lets go of what the object owns. It runs once, inside `Destroy`.
  virtual void OnDispose() {}
  // Runs at the end of that frame: drop the handles that could form a cycle of dead objects. Those
  // in described fields are dropped without this.
  virtual void OnBuried() {}

 private:
  friend class Graveyard;
  friend class Handle;
  template <class T, class... Args>
  friend Ref<T> Make(Args&&... args);

  enum class Life : std::uint8_t { Alive, Dying, Dead };

  const TypeInfo* _type = nullptr;
  // Starts at 1, for `Make` to adopt, so that a constructor may hand out handles to its object.
  mutable std::atomic<std::uint32_t> _count = 1;
  std::atomic<Life> _life = Life::Alive;
};

// What every `Ref` has in common. Copying and dropping one is safe on any thread.
class Handle {
 public:
  constexpr Handle() = default;
  explicit Handle(Object* object) : _object(object) {
    if (_object) _object->_count.fetch_add(1, std::memory_order_relaxed);
  }
  Handle(const Handle& other) : Handle(other._object) {}
  Handle(Handle&& other) noexcept : _object(std::exchange(other._object, nullptr)) {}
  Handle& operator=(Handle other) noexcept {
    std::swap(_object, other._object);
    return *this;
  }
  ~Handle() {
    if (_object) Drop(_object);
  }

  explicit operator bool() const { return _object && _object->IsAlive(); }

  // Who the handle refers to, dead or alive: for comparing and hashing.
  Object* Identity() const { return _object; }
  bool operator==(const Handle& other) const { return _object == other._object; }

  // How many handles share the object.
  std::size_t UseCount() const { return _object ? _object->_count.load() : 0; }

 protected:
  [[noreturn]] void RaiseUnusable(const TypeInfo& expected) const;

  Object* _object = nullptr;

 private:
  static void Drop(Object* object);
};

// A counted handle to a `T`: a class derived from `Object`, or an interface that such a class
// implements. `T` may be incomplete until the handle is used.
template <class T>
class Ref : public Handle {
 public:
  using Target = T;

  constexpr Ref() = default;
  constexpr Ref(std::nullptr_t) {}

  template <class U>
    requires std::convertible_to<U*, T*>
  Ref(U* object) : Handle(ToObject(object)) {}

  template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
  Ref(Ref<U> other) : Handle(std::move(other)) {}

  // The object, or null when there is none or it is dead.
  T* Get() const { return *this ? Unchecked() : nullptr; }

  T* operator->() const {
    if (!*this) [[unlikely]] {
      RaiseUnusable(TypeOf<T>());
    }
    return Unchecked();
  }
  T& operator*() const { return *operator->(); }

  // The same object as a `U`; empty when it is dead or of another class.
  template <class U>
  Ref<U> As() const {
    return *this ? dynamic_cast<U*>(_object) : nullptr;
  }

 private:
  template <class U, class... Args>
  friend Ref<U> Make(Args&&... args);

  template <class U>
  static Object* ToObject(U* object) {
    if constexpr (std::derived_from<U, Object>) {
      return object;
    } else {
      return dynamic_cast<Object*>(object);
    }
  }

  T* Unchecked() const {
    if constexpr (std::derived_from<T, Object>) {
      return static_cast<T*>(_object);
    } else {
      return dynamic_cast<T*>(_object);
    }
  }
};

template <class T>
Ref(T*) -> Ref<T>;

template <class T, class... Args>
Ref<T> Make(Args&&... args) {
  Ref<T> made;
  made._object = new T(std::forward<Args>(args)...);
  made._object->_type = &TypeOf<T>();
  return made;
}

// Holds destroyed objects until the frame ends, so that a callback may destroy its caller.
class Graveyard {
 public:
  // Raised for each object as it is let go.
  static Event<Object&>& Leaving();

  static void Sweep();
};

}  // namespace Engine

template <class T>
struct std::hash<Engine::Ref<T>> {
  std::size_t operator()(const Engine::Ref<T>& ref) const noexcept {
    return std::hash<const void*>()(ref.Identity());
  }
};
