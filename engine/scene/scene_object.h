// A named node of the scene, made of components. Main thread only.
//
// It lives until it is destroyed, whoever holds handles to it; destroying it destroys its
// components and its children. There is one scene for the life of the process, so every object is
// persistent.
#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/type_info.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace Engine {

class SceneObject final : public Object {
 public:
  static Ref<SceneObject> New(std::string name, Ref<Transform> parent = nullptr);

  // A root that is outside the scene: nothing on or below it ever wakes.
  static Ref<SceneObject> NewTemplate(std::string name);

  // Copies `original`, with all below it, into the scene. The copy's name ends in "(Clone)".
  // A handle in a described field that pointed inside the original points inside the copy.
  static Ref<SceneObject> Instantiate(const SceneObject& original, Ref<Transform> parent = nullptr);

  // Use `New`.
  class Key {
    friend class SceneObject;
    Key() = default;
  };
  SceneObject(Key, std::string name) : name(std::move(name)) {}

  Transform& GetTransform() const;

  bool IsActiveSelf() const { return _activeSelf; }
  bool IsActiveInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  // The descendant at a path of names such as "List/Content", active or not; itself for "".
  Ref<SceneObject> Find(std::string_view path);

  // The component wakes before this returns, if the object is active. A kind of transform takes the
  // place of the present one.
  template <std::derived_from<Component> T, class... Args>
  Ref<T> AddComponent(Args&&... args) {
    const Ref<T> component = Make<T>(std::forward<Args>(args)...);
    Attach(*component);
    return component;
  }
  Ref<Component> AddComponent(const TypeInfo& type);

  // In the order of adding; the transform is the first.
  const std::vector<Ref<Component>>& Components() const { return _components; }

  // `T` may also be an interface.
  template <class T>
  Ref<T> GetComponent() const {
    for (const Ref<Component>& component : _components) {
      if (auto* found = dynamic_cast<T*>(component.Get())) return found;
    }
    return nullptr;
  }
  Ref<Component> GetComponent(const TypeInfo& type) const;

  template <class T>
  std::vector<Ref<T>> GetComponents() const {
    std::vector<Ref<T>> found;
    Collect(found);
    return found;
  }

  // On this object and below it, depth first.
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<Ref<T>> found;
    VisitTree([&](const SceneObject& node) {
      if (!includeInactive && !node._activeInHierarchy) return false;
      node.Collect(found);
      return true;
    });
    return found;
  }

  // Tell each component of this object.
  void SendRectSizeChanged() { Send(&Component::OnRectSizeChanged); }
  void SendAnimatedProperties() { Send(&Component::OnAnimatedProperties); }

  std::string name;
  int layer = 0;

 private:
  friend class Component;
  friend class Scene;
  friend class Transform;

  // Visits this object and its descendants, passing over those of a node that gives false. The
  // visitor must not change the tree.
  template <class Visit>
  void VisitTree(const Visit& visit) const {
    if (!IsAlive() || !visit(const_cast<SceneObject&>(*this))) return;
    for (const auto& child : GetTransform().Children()) child->GetSceneObject().VisitTree(visit);
  }

  template <class T>
  void Collect(std::vector<Ref<T>>& found) const {
    for (const Ref<Component>& component : _components) {
      if (auto* match = dynamic_cast<T*>(component.Get())) found.emplace_back(match);
    }
  }

  static Ref<SceneObject> Create(std::string name, bool isTemplate);

  void Attach(Component& component);
  void Detach(Component& component);
  void Send(void (Component::*message)());
  void RefreshActive();
  void OnDispose() override;
  void OnBuried() override;

  std::vector<Ref<Component>> _components;
  Ref<Transform> _transform;
  bool _activeSelf = true;
  bool _activeInHierarchy = false;
  bool _isTemplateRoot = false;
};

template <class T>
Ref<T> Component::GetComponent() const {
  return GetSceneObject().GetComponent<T>();
}

}  // namespace Engine
