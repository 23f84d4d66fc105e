// The timeline director beside it, for the scripts. An error from one of the three functions
// reaches whoever caused the change.
#pragma once

#include "engine/animation/timeline_director.h"
#include "engine/script/lua_ref.h"
#include "game/game.h"

namespace Game {

class PlayableUtil final : public Behaviour {
 public:
  // 0 without a director or a timeline.
  double GetDuration() const;

  void Play() { _playable->Play(); }
  void Pause() { _playable->Pause(); }
  void Resume() { _playable->Resume(); }
  void Stop() { _playable->Stop(); }

  void OnPlayed(LuaFunctionRef func) { _onPlayed = std::move(func); }
  void OnPaused(LuaFunctionRef func) { _onPaused = std::move(func); }
  void OnStopped(LuaFunctionRef func) { _onStoppped = std::move(func); }

 private:
  void OnWake() override;
  void OnBuried() override;

  void Forward(Event<>& event, LuaFunctionRef PlayableUtil::*function);

  Ref<TimelineDirector> _playable;
  LuaFunctionRef _onPlayed;
  LuaFunctionRef _onPaused;
  LuaFunctionRef _onStoppped;
};

}  // namespace Game
