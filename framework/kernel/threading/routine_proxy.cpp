/*
 * Keeps one behaviour as the host of all routines started here. Starting makes the host when
 * needed, while stopping never does.
 */
#include "framework/kernel/threading/routine_proxy.h"

namespace DODuzuvozav::RoutineProxy {
namespace {

[[clang::no_destroy]] constinit Ref<RoutineBehaviour> s_behaviour;

}  // namespace

RoutineBehaviour& GetBehaviour() {
  // A host that is being destroyed counts as missing, so that no new routine is started on it.
  if (!s_behaviour || s_behaviour->IsBeingDestroyed()) {
    s_behaviour = SceneObject::New("RoutineProxy")->AddComponent<RoutineBehaviour>();
  }
  return *s_behaviour;
}

RoutineHandle Start(Routine routine) { return GetBehaviour().StartRoutine(std::move(routine)); }

void Stop(const RoutineHandle& handle) {
  if (handle) handle->Stop();
}

void StopAll() {
  if (s_behaviour) s_behaviour->StopAllRoutines();
}

}  // namespace DODuzuvozav::RoutineProxy
