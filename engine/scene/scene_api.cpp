/*
 * Declares scene objects, components and transforms to the reflection module. Optional arguments
 * get their defaults here, and AsParent checks a parent handle before it is passed on. Members
 * that need no conversion are bound directly, while lambdas and small helpers cover those that
 * take optional arguments or a type chosen at run time.
 */
#include "engine/reflect/module.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene.h"

namespace Engine {
namespace {

// Nil means no parent, but a destroyed one is a mistake.
Ref<Transform> AsParent(const std::optional<Ref<Transform>>& given) {
  // An absent optional gives null, which makes a root; a handle that is present but tests false
  // raises an error instead of quietly making a root.
  if (given && !*given) Raise(ErrorKind::Destroyed, "the parent has been destroyed");
  return given.value_or(nullptr);
}

std::vector<Ref<Component>> ComponentsBelow(SceneObject& object, const TypeInfo& type,
                                            std::optional<bool> includeInactive) {
  // The wanted type is known only at run time, so the components are gathered first and filtered
  // afterwards, which keeps the depth-first order. A type without an isInstance test matches
  // nothing, and the result is empty.
  auto found = object.GetComponentsInChildren<Component>(includeInactive.value_or(false));
  std::erase_if(found, [&](const Ref<Component>& each) {
    return !type.isInstance || !type.isInstance(*each);
  });
  return found;
}

void DeclareSceneObject(Module& module) {
  // Two functions share the name Find: one searches below a given object, the other among the
  // active objects of the whole scene.
  module.Class<SceneObject>("SceneObject")
      .Method("New",
              [](std::optional<std::string> name) { return SceneObject::New(name.value_or("")); })
      .Method("Instantiate",
              [](const SceneObject& original, std::optional<Ref<Transform>> parent) {
                return SceneObject::Instantiate(original, AsParent(parent));
              })
      .Property<&SceneObject::name>("name")
      .Property<&SceneObject::layer>("layer")
      .Property<&SceneObject::GetTransform>("transform")
      .Property<&SceneObject::IsActiveSelf>("activeSelf")
      .Property<&SceneObject::IsActiveInHierarchy>("activeInHierarchy")
      .Method<&SceneObject::SetActive>("SetActive")
      .Method<&SceneObject::Find>("Find")
      .Method<&Scene::Find>("Find")
      .Method("AddComponent",
              [](SceneObject& self, const TypeInfo& type) { return self.AddComponent(type); })
      .Method("GetComponent",
              [](SceneObject& self, const TypeInfo& type) { return self.GetComponent(type); })
      .Method<&ComponentsBelow>("GetComponentsInChildren")
      .Method<&SceneObject::Destroy>("Destroy");
}

void DeclareComponents(Module& module) {
  module.Class<Component>("Component")
      .Property<&Component::GetSceneObject>("sceneObject")
      .Property<&Component::GetTransform>("transform")
      .Property<&Component::Name>("name")
      .Method("GetComponent",
              [](Component& self, const TypeInfo& type) {
                return self.GetSceneObject().GetComponent(type);
              })
      .Method<&Component::Destroy>("Destroy");

  module.Class<Behaviour, Component>("Behaviour")
      .PublicField<&Behaviour::IsEnabled, &Behaviour::SetEnabled>("enabled")
      .Property<&Behaviour::IsActiveAndEnabled>("isActiveAndEnabled");
}

void DeclareTransform(Module& module) {
  using T = Transform;
  // Values are written through the setters, which mark the world matrix stale. The parent can be
  // read as a property but is changed through SetParent, which checks the tree.
  module.Class<T, Component>("Transform")
      .PublicField<&T::LocalPosition, &T::SetLocalPosition>("localPosition")
      .PublicField<&T::LocalEulerAngles, &T::SetLocalEulerAngles>("localEulerAngles")
      .PublicField<&T::LocalScale, &T::SetLocalScale>("localScale")
      .Property<&T::Position, &T::SetPosition>("position")
      .Property<&T::EulerAngles, &T::SetEulerAngles>("eulerAngles")
      .Property<&T::Parent>("parent")
      .Property<&T::ChildCount>("childCount")
      .Method("SetParent",
              [](T& self, std::optional<Ref<T>> parent, std::optional<bool> keepWorldPlacement) {
                // Left out, the flag is true, so the object stays where it is in the world and its
                // local values change.
                self.SetParent(AsParent(parent), keepWorldPlacement.value_or(true));
              })
      .Method<&T::GetChild>("GetChild")
      .Method<&T::SiblingIndex>("GetSiblingIndex")
      .Method<&T::SetSiblingIndex>("SetSiblingIndex")
      .Method<&T::SetAsFirstSibling>("SetAsFirstSibling")
      .Method<&T::SetAsLastSibling>("SetAsLastSibling")
      .Method<&T::TransformPoint>("TransformPoint")
      .Method<&T::InverseTransformPoint>("InverseTransformPoint");
}

}  // namespace

void DeclareScene(Module& module) {
  DeclareSceneObject(module);
  DeclareComponents(module);
  DeclareTransform(module);
}

}  // namespace Engine
