// A part of a scene object.
#pragma once

#include <string>

#include "engine/core/object.h"

namespace Engine {

class SceneObject;
class Transform;

class Component : public Object {
 public:
  // These two still answer, with dead objects, in the frame of a destruction.
  SceneObject& GetSceneObject() const;
  Transform& GetTransform() const;

  // The scene object's name.
  const std::string& Name() const;

  // The first component of the same scene object that is a `T`.
  template <class T>
  Ref<T> GetComponent() const;

 protected:
  Component() = default;

  // Runs once, right after construction, when the component has its scene object but none of its
  // described fields yet. It also runs in templates and inactive objects, which never wake.
  virtual void OnAttach() {}

  // The scene object, or one of its ancestors, has a new parent.
  virtual void OnParentChanged() {}
  // A direct child came, went or changed its place.
  virtual void OnChildrenChanged() {}
  // The transform's world placement has changed. Not repeated until someone has read that
  // placement.
  virtual void OnTransformChanged() {}
  virtual void OnRectSizeChanged() {}
  // An animation has written to the component's fields.
  virtual void OnAnimatedProperties() {}

  void OnDispose() override;

 private:
  friend class SceneObject;
  friend class Transform;

  // Brings a behaviour's callbacks in line with its state. See `Behaviour`.
  virtual void Synchronise() {}
  virtual void SendDestroy() {}

  Ref<SceneObject> _sceneObject;
};

}  // namespace Engine
