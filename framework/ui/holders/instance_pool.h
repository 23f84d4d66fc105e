// Keeps up to a number of idle instances of one template, to hand them out again.
#pragma once

#include <deque>
#include <unordered_set>

#include "engine/scene/scene_object.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav {

class InstancePool final : public Object {
 public:
  InstancePool(SceneObject& viewTemplate, int size);

  // The oldest idle instance, activated, or a new one. Raises an error after `Destroy`.
  Ref<SceneObject> Retrive();
  // An instance that finds the pool full is destroyed.
  void Recycle(const Ref<SceneObject>& instance);
  // Destroys the idle instances, but not those handed out. The pool itself stays, and ignores
  // whatever is recycled late.
  void Destroy();

 private:
  void DropDestroyed();

  std::deque<Ref<SceneObject>> _list;
  // The same instances, so that recycling thousands does not search the list for each.
  std::unordered_set<Ref<SceneObject>> _listed;
  Ref<SceneObject> _template;
  Ref<SceneObject> _pool;
  int _size;
};

}  // namespace DODuzuvozav
