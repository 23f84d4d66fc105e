// The animations of a skeleton, and which of them are playing.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/playhead.h"
#include "engine/assets/asset.h"
#include "engine/async/waits.h"

namespace Engine {

struct SkeletonEvent {
  float time = 0;
  std::string name;
};

struct SkeletonClip {
  std::string name;
  float duration = 0;
  std::vector<SkeletonEvent> events;
};

class SkeletonData final : public Asset {
 public:
  // Null when there is none of that name.
  const SkeletonClip* FindAnimation(std::string_view animationName) const;

  std::vector<SkeletonClip> animations;
};

// One playing of an animation. It ends when it is replaced or cleared.
class TrackEntry final : public Object {
 public:
  TrackEntry(SkeletonClip animation, bool loop);

  const std::string& AnimationName() const { return _animation.name; }
  bool Loop() const { return _loop; }
  double TrackTime() const { return _playhead.Time(); }
  double Completions() const { return _playhead.Rounds(); }
  bool HasEnded() const { return _ended; }

  float timeScale = 1;

 private:
  friend class SkeletonState;

  SkeletonClip _animation;
  bool _loop;
  Playhead _playhead;
  bool _ended = false;
};

class SkeletonState final : public Object {
 public:
  explicit SkeletonState(Ref<SkeletonData> data) : _data(std::move(data)) {}

  // Raises an error for an animation that the data lacks.
  Ref<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
  // None for an empty track.
  Ref<TrackEntry> GetCurrent(int track) const;
  void ClearTrack(int track);

  void Advance(float seconds);

  // With the name of each event that an animation passes.
  Event<const std::string&> eventRaised;

 private:
  void OnDispose() override;

  Ref<SkeletonData> _data;
  std::map<int, Ref<TrackEntry>> _tracks;
};

// Until the entry next reaches its animation's end, or has ended.
class WaitForTrackEntry final : public Wait {
 public:
  explicit WaitForTrackEntry(Ref<TrackEntry> entry)
      : _entry(std::move(entry)), _completions(_entry->Completions()) {}

  bool IsOver() override { return _entry->HasEnded() || _entry->Completions() > _completions; }

 private:
  Ref<TrackEntry> _entry;
  double _completions;
};

// Until the state next raises the event, which gives true, or is destroyed.
class WaitForSkeletonEvent final : public Wait {
 public:
  WaitForSkeletonEvent(Ref<SkeletonState> state, std::string name);
  WaitForSkeletonEvent(const WaitForSkeletonEvent&) = delete;
  ~WaitForSkeletonEvent();

  bool IsOver() override { return _raised || !_state; }
  bool await_resume() const { return _raised; }

 private:
  Ref<SkeletonState> _state;
  ListenerId _listener;
  bool _raised = false;
};

}  // namespace Engine
