/*
 * Finds or adds the timeline director on waking and relays its three events to script functions;
 * the playback controls need that director to be set.
 */
#include "game/utilities/playable_util.h"

#include "framework/kernel/extensions/scene_object_extensions.h"

namespace Game {

double PlayableUtil::GetDuration() const {
  return _playable && _playable->timeline ? _playable->timeline->Duration() : 0;
}

void PlayableUtil::OnWake() {
  _playable = SceneObjectExtensions::GetOrAddComponent<TimelineDirector>(&GetSceneObject());
  Forward(_playable->played, &PlayableUtil::_onPlayed);
  Forward(_playable->paused, &PlayableUtil::_onPaused);
  Forward(_playable->stopped, &PlayableUtil::_onStoppped);
}

void PlayableUtil::OnBuried() {
  _playable = nullptr;
  _onPlayed = _onPaused = _onStoppped = {};
}

void PlayableUtil::Forward(Event<>& event, LuaFunctionRef PlayableUtil::*function) {
  // The member pointer is resolved when the event fires, so a function registered or replaced
  // after OnWake is the one called.
  event.Add([self = Ref(this), function] {
    if (self && *self.*function) (*self.*function).Call();
  });
}

}  // namespace Game
