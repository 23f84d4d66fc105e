// Shorthands for scene objects that may be missing or destroyed, and then give none.
#pragma once

#include "engine/scene/scene_object.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav::SceneObjectExtensions {

template <class T>
Ref<T> FindComponent(const Ref<SceneObject>& sceneObject) {
  return sceneObject ? sceneObject->GetComponent<T>() : nullptr;
}

template <class T>
Ref<T> GetOrAddComponent(const Ref<SceneObject>& sceneObject) {
  if (!sceneObject) return nullptr;
  const Ref<T> existing = sceneObject->GetComponent<T>();
  return existing ? existing : sceneObject->AddComponent<T>();
}

}  // namespace DODuzuvozav::SceneObjectExtensions
