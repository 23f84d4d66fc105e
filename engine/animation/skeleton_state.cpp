/*
 * Finds a skeleton's animations by name and plays at most one entry on each numbered track.
 * Setting an animation marks the track's old entry as ended and puts a new one in its place.
 * Advancing moves each entry's playhead and raises the names of the events that it crossed, and
 * the ended flag stops an entry that a listener has just removed.
 */
#include "engine/animation/skeleton_state.h"

#include <algorithm>

namespace Engine {

const SkeletonClip* SkeletonData::FindAnimation(std::string_view animationName) const {
  const auto found = std::ranges::find(animations, animationName, &SkeletonClip::name);
  return found == animations.end() ? nullptr : &*found;
}

TrackEntry::TrackEntry(SkeletonClip animation, bool loop)
    : _animation(std::move(animation)), _loop(loop), _playhead(_animation.duration, loop) {
  // The playhead's stride needs its marks in order of time. A stable sort leaves events of the
  // same moment as the data lists them.
  std::ranges::stable_sort(_animation.events, {}, &SkeletonEvent::time);
}

Ref<TrackEntry> SkeletonState::SetAnimation(int track, std::string_view name, bool loop) {
  // Looked up before the track is cleared, so an unknown name raises its error and the current
  // entry plays on.
  const SkeletonClip* animation = _data->FindAnimation(name);
  if (!animation) Raise(ErrorKind::KeyNotFound, "'{}' has no animation '{}'", _data->name, name);
  ClearTrack(track);
  return _tracks[track] = Make<TrackEntry>(*animation, loop);
}

Ref<TrackEntry> SkeletonState::GetCurrent(int track) const {
  const auto found = _tracks.find(track);
  return found == _tracks.end() ? nullptr : found->second;
}

void SkeletonState::ClearTrack(int track) {
  if (const auto removed = _tracks.extract(track)) removed.mapped()->_ended = true;
}

void SkeletonState::Advance(float seconds) {
  // A listener may change the tracks, so the next one is looked up anew.
  for (auto next = _tracks.begin(); next != _tracks.end();) {
    const int track = next->first;
    // This handle keeps the entry alive when a listener replaces it in the middle of its own
    // events.
    const Ref<TrackEntry> entry = next->second;
    const Playhead::Stride stride = entry->_playhead.Advance(seconds * entry->timeScale);
    stride.ForEach(entry->_animation.events, [&](const SkeletonEvent& event) {
      eventRaised.InvokeReported(event.name);
      return !entry->_ended;
    });
    // The search goes by number, as the track itself may be gone. After track 1, a track 2 that a
    // listener has just set still advances in this step, but a track 0 waits for the next.
    next = _tracks.upper_bound(track);
  }
}

void SkeletonState::OnDispose() {
  while (!_tracks.empty()) ClearTrack(_tracks.begin()->first);
  eventRaised.Clear();
}

WaitForSkeletonEvent::WaitForSkeletonEvent(Ref<SkeletonState> state, std::string name)
    : _state(std::move(state)),
      _listener(_state->eventRaised.Add([this, name = std::move(name)](const std::string& raised) {
        // Later events of other names must not undo a match.
        _raised |= raised == name;
      })) {}

WaitForSkeletonEvent::~WaitForSkeletonEvent() {
  // The listener holds a pointer to this wait, so it must not outlive it.
  if (_state) _state->eventRaised.Remove(_listener);
}

}  // namespace Engine
