// Raises the scripts' update, late-update and fixed-update events, from the frame after it is given
// its state.
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/script/state/lua_state.h"

namespace Engine {

class LuaLooper final : public Behaviour {
 public:
  void SetState(Ref<LuaState> state);

 private:
  void OnFrame() override;
  void OnLateFrame() override;
  void OnFixedStep() override;

  void Raise(Event<float> LuaState::*event, float seconds) const;

  Ref<LuaState> _state;
  int _firstFrame = 0;
};

}  // namespace Engine
