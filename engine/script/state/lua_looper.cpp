/*
 * Passes the engine's frame callbacks on to the Lua state's events, with the length of the step in
 * seconds.
 */
#include "engine/script/state/lua_looper.h"

#include "engine/async/clock.h"

namespace Engine {

void LuaLooper::SetState(Ref<LuaState> state) {
  _state = std::move(state);
  // A state set in frame 10 gets its first event in frame 11.
  _firstFrame = Time::FrameCount() + 1;
}

void LuaLooper::OnFrame() { Raise(&LuaState::update, Time::Delta()); }

void LuaLooper::OnLateFrame() { Raise(&LuaState::lateUpdate, Time::Delta()); }

void LuaLooper::OnFixedStep() { Raise(&LuaState::fixedUpdate, Time::FixedDelta); }

void LuaLooper::Raise(Event<float> LuaState::*event, float seconds) const {
  if (_state && Time::FrameCount() >= _firstFrame) (*_state.*event).InvokeReported(seconds);
}

}  // namespace Engine
