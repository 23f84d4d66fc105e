#include "game/utilities/playable_util.h"

namespace Game {

double PlayableUtil::GetDuration() const {
  return _playable && _playable->timeline ? _playable->timeline->Duration() : 0;
}

void PlayableUtil::OnWake() {
  _playable = GetComponent<TimelineDirector>();
  if (!_playable) _playable = GetSceneObject().AddComponent<TimelineDirector>();
  Forward(_playable->played, &PlayableUtil::_onPlayed);
  Forward(_playable->paused, &PlayableUtil::_onPaused);
  Forward(_playable->stopped, &PlayableUtil::_onStoppped);
}

void PlayableUtil::Forward(Event<>& event, LuaFunctionRef PlayableUtil::*function) {
  event.Add([self = Ref(this), function] {
    if (self && *self.*function) (*self.*function).Call();
  });
}

}  // namespace Game
