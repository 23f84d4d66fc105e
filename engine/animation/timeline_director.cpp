/*
 * Gathers the events of a timeline's clips into one list in order of time when a run begins. Each
 * step then advances the playhead, poses the objects of the clips that have started, and sends the
 * events that were passed. A listener may stop or restart the director in the middle of a step, so
 * the step compares the shared list with its own and gives up once they differ.
 */
#include "engine/animation/timeline_director.h"

#include <algorithm>

namespace Engine {

double TimelineAsset::Duration() const {
  if (duration) return *duration;
  double end = 0;
  for (const TimelineClip& each : clips) {
    // A clip of 3 s that starts at 2 s ends at 5 s, and an entry without a clip adds nothing.
    if (each.clip) end = std::max(end, double(each.start) + each.clip->Length());
  }
  return end;
}

void TimelineDirector::Play() {
  if (_state == State::Playing || !timeline) return;
  // After a pause the marks and the playhead are still there, and the run goes on from them.
  if (_state == State::Stopped) Begin();
  _state = State::Playing;
  played.Invoke();
}

void TimelineDirector::Pause() {
  if (_state != State::Playing) return;
  _state = State::Paused;
  paused.Invoke();
}

void TimelineDirector::Resume() {
  if (_state == State::Paused) Play();
}

void TimelineDirector::Stop() {
  // The state changes before the listeners hear of it, so a Stop from one of them returns here.
  if (std::exchange(_state, State::Stopped) == State::Stopped) return;
  _playing = nullptr;
  _marks = nullptr;
  _playhead = {};
  stopped.Invoke();
}

void TimelineDirector::Begin() {
  std::vector<Mark> marks;
  for (std::size_t clip = 0; clip < timeline->clips.size(); ++clip) {
    const TimelineClip& each = timeline->clips[clip];
    for (std::size_t event = 0; each.clip && event < each.clip->Events().size(); ++event) {
      marks.push_back({double(each.start) + each.clip->Events()[event].time, clip, event});
    }
  }
  // Events of the same moment keep the order of their clips.
  std::ranges::stable_sort(marks, {}, &Mark::time);
  _marks = std::make_shared<const std::vector<Mark>>(std::move(marks));
  _playing = timeline;
  _playhead = Playhead(timeline->Duration(), loop);
}

// It waits for its start, so that what wakes beside it can listen first.
void TimelineDirector::OnStart() {
  _hasStarted = true;
  if (playOnWake && _state == State::Stopped) Play();
}

void TimelineDirector::OnEnable() {
  if (_hasStarted) OnStart();
}

void TimelineDirector::OnAnimationStep() {
  if (_state != State::Playing) return;
  if (!_playing) return Stop();
  const Ref<TimelineAsset> held = _playing;
  const auto& clips = held->clips;
  const auto marks = _marks;
  const Playhead::Stride stride = _playhead.Advance(Time::Delta());
  const double time = _playhead.TimeInRound();
  // Holding the old list keeps its address from being used again, so a new run's list cannot
  // compare equal to it.
  const auto goesOn = [&] { return _marks == marks; };
  const auto objectOf = [&](const TimelineClip& each) {
    return goesOn() && each.clip ? GetSceneObject().Find(each.path) : nullptr;
  };

  for (const TimelineClip& each : clips) {
    if (const auto object = objectOf(each); object && time >= each.start) {
      // At 6 s, a clip of 3 s that started at 2 s is 4 s in: it holds its pose at 3 s, or if it
      // loops shows that at 1 s.
      const Playhead inClip(each.clip->Length(), each.clip->loop, time - each.start);
      each.clip->Sample(*object, static_cast<float>(inClip.TimeInRound()));
    }
  }
  // Events go out after all the posing, so that receivers find the objects as they are at this
  // time.
  stride.ForEach(*marks, [&](const Mark& mark) {
    const TimelineClip& each = clips[mark.clip];
    if (const auto object = objectOf(each)) each.clip->Events()[mark.event].SendTo(*object);
    return goesOn();
  });
  if (goesOn() && _playhead.HasEnded()) Stop();
}

void TimelineDirector::OnDestroy() {
  // The listeners go first, so the Stop below reaches none of them.
  played.Clear();
  paused.Clear();
  stopped.Clear();
  Stop();
}

}  // namespace Engine
