/*
 * Ends objects in two steps. Destroy marks an object and parks a counted handle to it in a shared
 * list; Sweep later empties that list, last destroyed first.
 */
#include "engine/core/object.h"

#include <vector>

#include "engine/reflect/fields.h"

namespace Engine {
namespace {

[[clang::no_destroy]] std::vector<Ref<Object>> s_destroyed;

}  // namespace

void Object::Destroy() {
  if (IsBeingDestroyed()) return;
  _life = Life::Dying;
  // Stored before OnDispose runs, so a callback that drops the last outside handle cannot free the
  // object it is running on.
  s_destroyed.emplace_back(this);
  RunReported([this] { OnDispose(); });
  _life = Life::Dead;
}

void Handle::Drop(Object* object) {
  if (object->_count.fetch_sub(1, std::memory_order_acq_rel) == 1) delete object;
}

void Handle::RaiseUnusable(const TypeInfo& expected) const {
  if (_object) Raise(ErrorKind::Destroyed, "the {} has been destroyed", _object->GetType().name);
  Raise(ErrorKind::Destroyed, "the {} is missing or has been destroyed", expected.name);
}

Event<Object&>& Graveyard::Leaving() {
  [[clang::no_destroy]] static Event<Object&> s_leaving;
  return s_leaving;
}

void Graveyard::Sweep() {
  // A destructor may destroy further objects, which join the list.
  while (!s_destroyed.empty()) {
    // Taken off the list before the callbacks, which may append and so reallocate its storage.
    const Ref<Object> leaving = std::move(s_destroyed.back());
    s_destroyed.pop_back();
    Leaving().InvokeReported(*leaving.Identity());
    leaving.Identity()->OnBuried();
    DropFieldHandles(*leaving.Identity());
  }
}

}  // namespace Engine
