/*
 * Keeps the list of root transforms and answers for the whole scene by walking down from it.
 */
#include "engine/scene/scene.h"

#include "engine/scene/behaviour.h"

namespace Engine {

std::vector<Ref<Transform>>& Scene::Roots() {
  [[clang::no_destroy]] static std::vector<Ref<Transform>> s_roots;
  return s_roots;
}

Ref<SceneObject> Scene::Find(std::string_view path) {
  const std::string_view first = path.substr(0, path.find('/'));
  for (const Ref<Transform>& transform : FindAll<Transform>()) {
    if (transform->Name() != first) continue;
    // For "A/B/C" the part left over is "/B/C"; the empty step before its slash is skipped by
    // SceneObject::Find.
    const auto found = transform->GetSceneObject().Find(path.substr(first.size()));
    if (found && found->IsActiveInHierarchy()) return found;
  }
  return nullptr;
}

void Scene::SendPause(bool paused) {
  for (const Ref<Behaviour>& behaviour : FindAll<Behaviour>()) {
    // An earlier callback may have destroyed a behaviour further along in this list.
    if (behaviour) RunReported([&] { behaviour->OnPause(paused); });
  }
}

void Scene::SendQuit() {
  for (const Ref<Behaviour>& behaviour : FindAll<Behaviour>()) {
    if (behaviour) RunReported([&] { behaviour->OnQuit(); });
  }
}

void Scene::Clear() {
  while (!Roots().empty()) Roots().back()->GetSceneObject().Destroy();
}

}  // namespace Engine
