/*
 * Binds what scripts see of routines, frame events and time to the reflection module. The frame
 * functions look up the current LuaState when they are called, so a listener belongs to the state
 * that was current when it was added.
 */
#include "engine/async/clock.h"
#include "engine/reflect/module.h"
#include "engine/script/lua_awaitable.h"
#include "engine/script/state/lua_state.h"

namespace Engine {
namespace {

template <Event<float> LuaState::*Step>
ListenerId Subscribe(std::function<void(float)> listener) {
  // Nil reaches a native function as an empty function, so it has to be refused here, before it
  // joins the event.
  if (!listener) Raise(ErrorKind::Argument, "bad argument #1 (function expected, got nil)");
  return (LuaState::Current().*Step).Add(std::move(listener));
}

void Unsubscribe(ListenerId handle) {
  LuaState& state = LuaState::Current();
  // Nothing here records which event gave the handle, so all three are asked to remove it.
  state.update.Remove(handle);
  state.lateUpdate.Remove(handle);
  state.fixedUpdate.Remove(handle);
}

}  // namespace

void DeclareScript(Module& module) {
  module.Class<LuaState>("LuaState").ScriptVisible();
  module.Class<LuaAwaitable>("Task");
  module.Class<RunningRoutine>("RoutineHandle");

  // prelude.lua adds Start, Wait, WaitFrame and Await, which must run inside the Lua coroutine.
  module.Namespace("Routine").Method("Stop", [](RoutineHandle handle) {
    if (handle) handle->Stop();
  });

  module.Namespace("Frame")
      .Method<&Subscribe<&LuaState::update>>("OnUpdate")
      .Method<&Subscribe<&LuaState::lateUpdate>>("OnLateUpdate")
      .Method<&Subscribe<&LuaState::fixedUpdate>>("OnFixedUpdate")
      .Method<&Unsubscribe>("Remove");

  module.Namespace("Time")
      .StaticProperty<&Time::Now>("time")
      .StaticProperty<&Time::Delta>("deltaTime")
      .StaticProperty<&Time::Scale, &Time::SetScale>("timeScale")
      .StaticProperty<&Time::FrameCount>("frameCount")
      .StaticProperty<&Time::RealTime>("realTime");
}

}  // namespace Engine
