#include "framework/ui/holders/instance_pool.h"

namespace DODuzuvozav {

namespace {

Transform& PoolContainer() {
  [[clang::no_destroy]] static Ref<SceneObject> s_poolContainer;
  if (!s_poolContainer) s_poolContainer = SceneObject::New("InstancePool");
  return s_poolContainer->GetTransform();
}

}  // namespace

InstancePool::InstancePool(SceneObject& viewTemplate, int size)
    : _template(&viewTemplate),
      _pool(SceneObject::New(viewTemplate.name, &PoolContainer())),
      _size(size) {}

Ref<SceneObject> InstancePool::Retrive() {
  if (!_template.Identity())
    Raise(ErrorKind::InvalidOperation, "the InstancePool has been destroyed");
  while (!_list.empty()) {
    const Ref<SceneObject> instance = std::move(_list.front());
    _list.pop_front();
    _listed.erase(instance);
    if (!instance) continue;
    instance->SetActive(true);
    return instance;
  }
  return SceneObject::Instantiate(*_template);
}

void InstancePool::Recycle(const Ref<SceneObject>& instance) {
  // Listed twice, an instance would be handed to two users.
  const auto isWanted = [&] { return instance && _pool && !_listed.contains(instance); };
  if (!isWanted()) return;
  if (std::ssize(_list) >= _size) DropDestroyed();
  if (std::ssize(_list) >= _size) return instance->Destroy();

  const Ref self(this);
  instance->SetActive(false);
  if (!isWanted()) return;
  instance->GetTransform().SetParent(&_pool->GetTransform(), false);
  if (_listed.insert(instance).second) _list.push_back(instance);
}

void InstancePool::Destroy() {
  _template = nullptr;
  _listed.clear();
  const Ref<SceneObject> holder = std::exchange(_pool, nullptr);
  for (const Ref<SceneObject>& idle : std::exchange(_list, {})) {
    if (idle) idle->Destroy();
  }
  if (!holder) return;
  // An instance that was handed out lies here until its user places it.
  for (const Ref<Transform>& handedOut : std::vector(holder->GetTransform().Children())) {
    if (handedOut) handedOut->SetParent(nullptr, false);
  }
  holder->Destroy();
}

void InstancePool::DropDestroyed() {
  const auto isDestroyed = [](const Ref<SceneObject>& idle) { return !idle; };
  std::erase_if(_list, isDestroyed);
  std::erase_if(_listed, isDestroyed);
}

}  // namespace DODuzuvozav
