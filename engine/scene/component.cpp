/*
 * Leads from a component to its scene object and, through that, to the transform and the name;
 * disposing of a component detaches it from the object.
 */
#include "engine/scene/component.h"

#include "engine/scene/scene_object.h"

namespace Engine {

SceneObject& Component::GetSceneObject() const {
  auto* owner = static_cast<SceneObject*>(_sceneObject.Identity());
  if (!owner) Raise(ErrorKind::InvalidOperation, "the component is on no scene object");
  return *owner;
}

Transform& Component::GetTransform() const { return GetSceneObject().GetTransform(); }

const std::string& Component::Name() const { return GetSceneObject().name; }

void Component::OnDispose() {
  if (_sceneObject) _sceneObject->Detach(*this);
}

}  // namespace Engine
