// Plays a timeline on its object: clips, each from its own moment.
#pragma once

#include "engine/animation/animation_clip.h"
#include "engine/animation/playhead.h"
#include "engine/scene/behaviour.h"

namespace Engine {

struct TimelineClip {
  float start = 0;
  // The object that it animates, from the director's.
  std::string path;
  Ref<AnimationClip> clip;
};

class TimelineAsset final : public Asset {
 public:
  // As it was set, or else the end of its last clip.
  double Duration() const;

  std::optional<double> duration;
  std::vector<TimelineClip> clips;
};

class TimelineDirector final : public Behaviour {
 public:
  // From the start, or on from a pause. Does nothing without a timeline.
  void Play();
  void Pause();
  // Does nothing unless it is paused.
  void Resume();
  // Also at the timeline's end, unless it loops, and when the director is disabled.
  void Stop();

  bool IsPlaying() const { return _state == State::Playing; }
  double PlaybackTime() const { return _playhead.TimeInRound(); }

  Ref<TimelineAsset> timeline;
  bool playOnWake = true;
  bool loop = false;

  // An error from a listener reaches whoever caused the change.
  Event<> played;
  Event<> paused;
  Event<> stopped;

 private:
  enum class State { Stopped, Playing, Paused };

  struct Mark {
    double time;
    // Into the clips of the timeline, and the events of that clip.
    std::size_t clip;
    std::size_t event;
  };

  void Begin();

  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override { Stop(); }
  void OnAnimationStep() override;
  void OnDestroy() override;

  State _state = State::Stopped;
  bool _hasStarted = false;
  // These are of the present run. A step holds its own share of them.
  Ref<TimelineAsset> _playing;
  std::shared_ptr<const std::vector<Mark>> _marks;
  Playhead _playhead;
};

}  // namespace Engine
