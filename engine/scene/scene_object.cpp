/*
 * Creates, copies, activates and destroys scene objects and carries messages to their components.
 * A new object's transform is listed in Scene::Roots() until SetParent moves it, and the tree is
 * walked through the transforms. RefreshActive works out who is active after a change of flag,
 * parent or destruction state, then lets the affected components synchronise. OnDispose first
 * makes the tree inactive, then sends the destroy messages, then takes the tree apart.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/text.h"
#include "engine/reflect/fields.h"
#include "engine/scene/scene.h"

namespace Engine {
namespace {

// Copies a tree in two passes, so that every object exists before a field is pointed at it.
class TreeCopier {
 public:
  void CopyStructure(const SceneObject& from, SceneObject& to) {
    to.layer = from.layer;
    to.SetActive(from.IsActiveSelf());
    _copies[&from] = &to;
    for (const Ref<Component>& component : from.Components()) {
      const bool isPlainTransform = &component->GetType() == &TypeOf<Transform>();
      // The new object already has a plain transform, so that one is paired with the original's.
      // Another kind is added and takes its place, before the children below are hung on it.
      const Ref<Component> copy =
          isPlainTransform ? Ref(&to.GetTransform()) : to.AddComponent(component->GetType());
      _copies[component.Identity()] = copy.Identity();
      _components.emplace_back(component, copy);
    }
    for (const Ref<Transform>& child : from.GetTransform().Children()) {
      CopyStructure(child->GetSceneObject(), *SceneObject::New(child->Name(), &to.GetTransform()));
    }
  }

  void CopyValues() const {
    // A handle to a child of the original becomes one to the matching child of the copy. Null
    // handles and those that lead out of the tree are not in the map and stay as copied.
    const HandleVisitor remap = [this](Handle& handle) {
      const auto found = _copies.find(handle.Identity());
      if (found != _copies.end()) handle = Handle(found->second);
    };
    for (const auto& [from, to] : _components) CopyFields(*from, *to, remap);
  }

 private:
  std::unordered_map<const Object*, Object*> _copies;
  std::vector<std::pair<Ref<Component>, Ref<Component>>> _components;
};

}  // namespace

Ref<SceneObject> SceneObject::Create(std::string name, bool isTemplate) {
  const auto object = Make<SceneObject>(Key(), std::move(name));
  object->_isTemplateRoot = isTemplate;
  object->_activeInHierarchy = !isTemplate;
  object->_transform = Make<Transform>();
  object->_transform->_sceneObject = object;
  object->_components.push_back(object->_transform);
  Scene::Roots().push_back(object->_transform);
  return object;
}

Ref<SceneObject> SceneObject::New(std::string name, Ref<Transform> parent) {
  // Checked before anything is created, since a failure in SetParent would leave the new object
  // behind as a root.
  if (parent) parent->RequireRoomFor(1);
  const auto object = Create(std::move(name), false);
  if (parent) object->GetTransform().SetParent(parent, false);
  return object;
}

Ref<SceneObject> SceneObject::NewTemplate(std::string name) {
  return Create(std::move(name), true);
}

Ref<SceneObject> SceneObject::Instantiate(const SceneObject& original, Ref<Transform> parent) {
  // Built as a template, so that nothing wakes before the whole copy has its values.
  const auto copy = NewTemplate(original.name + "(Clone)");
  try {
    TreeCopier copier;
    copier.CopyStructure(original, *copy);
    copier.CopyValues();
    if (parent) copy->GetTransform().SetParent(parent, false);
  } catch (const std::exception&) {
    // Create has already listed the copy among the roots, where a half-built one would stay.
    copy->Destroy();
    throw;
  }
  // Only from here can the copy be active; RefreshActive then wakes its behaviours with their
  // values and parent in place.
  copy->_isTemplateRoot = false;
  copy->RefreshActive();
  return copy;
}

Transform& SceneObject::GetTransform() const {
  auto* transform = static_cast<Transform*>(_transform.Identity());
  if (!transform) Raise(ErrorKind::Destroyed, "the SceneObject has been destroyed");
  return *transform;
}

void SceneObject::SetActive(bool active) {
  _activeSelf = active;
  RefreshActive();
}

Ref<SceneObject> SceneObject::Find(std::string_view path) {
  Transform* node = &GetTransform();
  for (const std::string_view step : Split(path, '/')) {
    if (step.empty()) continue;
    const auto& children = node->Children();
    // The first child of that name is followed, with no way back: if only the second of two
    // children "A" has a child "B", the path "A/B" gives null.
    const auto found = std::ranges::find_if(
        children, [step](const Ref<Transform>& child) { return child->Name() == step; });
    if (found == children.end()) return nullptr;
    node = found->Get();
  }
  return &node->GetSceneObject();
}

Ref<Component> SceneObject::AddComponent(const TypeInfo& type) {
  if (!type.IsA(TypeOf<Component>())) {
    Raise(ErrorKind::Argument, "{} is not a described kind of component", type.name);
  }
  const auto component = type.Create().As<Component>();
  Attach(*component);
  return component;
}

Ref<Component> SceneObject::GetComponent(const TypeInfo& type) const {
  for (const Ref<Component>& component : _components) {
    if (type.isInstance && type.isInstance(*component.Identity())) return component;
  }
  return nullptr;
}

void SceneObject::Attach(Component& component) {
  if (IsBeingDestroyed()) Raise(ErrorKind::Destroyed, "the SceneObject has been destroyed");
  auto* transform = dynamic_cast<Transform*>(&component);
  if (transform && &_transform->GetType() != &TypeOf<Transform>()) {
    Raise(ErrorKind::InvalidOperation, "'{}' already has a {}", name, _transform->GetType().name);
  }
  // Set first, because TakePlaceOf and the callbacks reach the object through the component.
  component._sceneObject = this;
  if (transform) {
    // The new transform must be in place before the old one is destroyed, or Detach would take
    // that for the loss of the object's transform and destroy the whole object.
    const Ref<Transform> replaced = std::exchange(_transform, transform);
    _components.front() = _transform;
    Transform& old = *replaced;
    transform->TakePlaceOf(old);
    old.Destroy();
    // A template's handles are counted as it is built, to tell later whether anyone uses it. This
    // one would be among them, and go at the frame's end.
    const Transform* root = transform;
    while (root->Parent()) root = root->Parent();
    if (root->GetSceneObject()._isTemplateRoot) old._sceneObject = nullptr;
  } else {
    _components.emplace_back(&component);
  }
  component.OnAttach();
  component.Synchronise();
}

void SceneObject::Detach(Component& component) {
  if (&component == _transform.Identity()) return Destroy();
  std::erase(_components, Ref(&component));
}

void SceneObject::Send(void (Component::*message)()) {
  // By index: a component may add or destroy others.
  for (std::size_t i = 0; i < _components.size();) {
    Object* receiver = _components[i].Identity();
    if (Component* component = _components[i].Get()) RunReported([&] { (component->*message)(); });
    // The index moves on only if the receiver is still in its slot. When B of A, B, C destroys
    // itself at index 1, C slides into 1 and is next.
    if (i < _components.size() && _components[i].Identity() == receiver) ++i;
  }
}

// Every flag is settled before the first callback, which may then look at any of them.
void SceneObject::RefreshActive() {
  std::vector<Ref<Component>> affected;
  VisitTree([&](SceneObject& node) {
    const Transform* parent = node.GetTransform().Parent();
    const bool active = node._activeSelf && !node._isTemplateRoot && !node.IsBeingDestroyed() &&
                        (!parent || parent->GetSceneObject()._activeInHierarchy);
    // Parents are visited before children, so the parent's flag is already the new one. A node
    // whose flag stays the same ends the descent: when a parent goes inactive, a child that was
    // switched off by itself is passed over with all below it.
    if (active == std::exchange(node._activeInHierarchy, active)) return false;
    affected.insert(affected.end(), node._components.begin(), node._components.end());
    return true;
  });
  for (const Ref<Component>& component : affected) {
    if (component) RunReported([&] { component->Synchronise(); });
  }
}

void SceneObject::OnDispose() {
  RefreshActive();
  Transform& transform = GetTransform();
  // The topmost object of a destruction speaks for all below it, while all are still alive.
  const Transform* parent = transform.Parent();
  if (!parent || !parent->GetSceneObject().IsBeingDestroyed()) {
    for (const Ref<Component>& component : GetComponentsInChildren<Component>(true)) {
      // An earlier callback may have destroyed a component or moved its object out of this tree;
      // both are skipped.
      if (component && component->GetTransform().IsChildOf(transform)) component->SendDestroy();
    }
  }
  // The newest goes first and is taken off the list before it is destroyed, so Detach finds
  // nothing more to erase. The transform, at index 0, is kept for letting go of the children.
  while (_components.size() > 1) {
    const Ref<Component> last = std::move(_components.back());
    _components.pop_back();
    if (last) last->Destroy();
  }
  // A child that is already being destroyed, further up the call stack, is only let go.
  while (transform.ChildCount() > 0) {
    const Ref<Transform> child = transform.Children().back();
    child->GetSceneObject().Destroy();
    if (child && child->Parent() == &transform) child->Unlink();
  }
  transform.Unlink();
  transform.Destroy();
  _components.clear();
}

// The transform and this object hold each other.
void SceneObject::OnBuried() { _transform = nullptr; }

}  // namespace Engine
