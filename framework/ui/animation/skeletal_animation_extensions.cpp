/*
 * Starts routines that call a script function when an animation entry is over or a named skeleton
 * event arrives.
 */
#include "framework/ui/animation/skeletal_animation_extensions.h"

#include "framework/kernel/threading/routine_proxy.h"
#include "framework/script_host/lua_function_helper.h"

namespace DODuzuvozav {
namespace {

// The parameters are taken by value because the routine's frame must hold them after the caller
// has returned.
Routine CallAfterEntry(Ref<TrackEntry> entry, LuaFunctionRef function) {
  if (entry) co_await WaitForTrackEntry(entry);
  LuaFunctionHelper::Call(function);
}

Routine CallAfterEvent(Ref<SkeletonState> state, std::string name, LuaFunctionRef function) {
  WaitForSkeletonEvent wait(state, name);
  // When the wait gives false, the function is not called.
  if (co_await wait) LuaFunctionHelper::Call(function);
}

}  // namespace

void SkeletonWaits::ForComplete(SkeletonState& state, LuaFunctionRef function) {
  // The entry is read now, so an animation set on track 0 later does not change which one is
  // awaited.
  RoutineProxy::Start(CallAfterEntry(state.GetCurrent(0), std::move(function)));
}

void SkeletonWaits::ForEvent(SkeletonState& state, std::string eventName, LuaFunctionRef function) {
  RoutineProxy::Start(CallAfterEvent(&state, std::move(eventName), std::move(function)));
}

}  // namespace DODuzuvozav
