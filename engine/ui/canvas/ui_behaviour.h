// A behaviour of a UI element; adding one gives its object a `UIRect`.
//
// A class derived from one of the UI's own calls the base's version of each hook that it overrides.
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/ui/canvas/ui_rect.h"

namespace Engine {

class UIBehaviour : public Behaviour {
 public:
  UIRect& GetUIRect() const { return static_cast<UIRect&>(GetTransform()); }

 protected:
  UIBehaviour() = default;

  void OnAttach() override;

  // Sets the field, and tells whether that changed it.
  template <class T>
  static bool Assign(T& field, T value) {
    if (field == value) return false;
    field = std::move(value);
    return true;
  }
};

// The behaviour when it is there, active and enabled; else null.
template <class T>
T* IfRunning(const Ref<T>& behaviour) {
  T* found = behaviour.Get();
  return found && found->IsActiveAndEnabled() ? found : nullptr;
}

}  // namespace Engine
