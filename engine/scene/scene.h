// The one scene, as a whole.
#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/scene_object.h"

namespace Engine {

class Scene {
 public:
  // The first active object at that path of names, which may begin at any depth.
  static Ref<SceneObject> Find(std::string_view path);

  // Every `T` on an active object, depth first.
  template <class T>
  static std::vector<Ref<T>> FindAll() {
    std::vector<Ref<T>> found;
    for (const Ref<Transform>& root : Roots()) {
      const auto below = root->GetSceneObject().GetComponentsInChildren<T>();
      found.insert(found.end(), below.begin(), below.end());
    }
    return found;
  }

  // Tell every behaviour on an active object, enabled or not.
  static void SendPause(bool paused);
  static void SendQuit();

  // Destroys everything, templates too, the newest root first.
  static void Clear();

 private:
  friend class SceneObject;
  friend class Transform;

  static std::vector<Ref<Transform>>& Roots();
};

}  // namespace Engine
