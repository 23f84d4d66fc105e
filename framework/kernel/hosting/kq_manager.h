// The host of the hosted components: it adds them to its own scene object and restarts them.
#pragma once

#include <concepts>
#include <vector>

#include "framework/kernel/hosting/kq_component.h"

namespace DODuzuvozav {

class KQManager : public Behaviour {
 public:
  template <std::derived_from<KQComponent> T>
  Ref<T> AddComponent() {
    const Ref<T> component = GetSceneObject().AddComponent<T>();
    _componentList.push_back(component);
    return component;
  }

  // In the order of adding. An error from one reaches the caller, and the later ones are left out.
  void RestartAllComponents() {
    for (const Ref<KQComponent>& component : std::vector(_componentList)) {
      if (component) component->Restart();
    }
  }

  // A component that has destroyed itself keeps its place.
  const std::vector<Ref<KQComponent>>& ComponentList() const { return _componentList; }

 private:
  std::vector<Ref<KQComponent>> _componentList;
};

}  // namespace DODuzuvozav
