// The host of routines for code that has no component of its own. Main thread only.
#pragma once

#include "engine/scene/behaviour.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav {

class RoutineBehaviour final : public Behaviour {};

namespace RoutineProxy {

// Made on first use, and again after it has been destroyed.
RoutineBehaviour& GetBehaviour();

RoutineHandle Start(Routine routine);
// An empty handle does nothing.
void Stop(const RoutineHandle& handle);
void StopAll();

}  // namespace RoutineProxy

}  // namespace DODuzuvozav
