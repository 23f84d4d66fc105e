// Plays one clip at a time. It keeps the same time whether or not anything can be heard.
#pragma once

#include "engine/audio/mixer.h"
#include "engine/scene/behaviour.h"

namespace Engine {

class AudioSource final : public Behaviour {
 public:
  // From the beginning. Does nothing without a clip, or unless it is active and enabled.
  void Play();
  void Stop();
  bool IsPlaying() const;

  // From 0 to 1.
  float Volume() const { return _volume; }
  void SetVolume(float volume);
  bool Loop() const { return _loop; }
  void SetLoop(bool loop);

  // What the next `Play` plays.
  Ref<AudioClip> clip;

 private:
  void OnDisable() override { Stop(); }
  // The mixer knows nothing of the scene, and so hears of a pause from its sources.
  void OnPause(bool paused) override { Mixer::SetPaused(paused); }

  float _volume = 1;
  bool _loop = false;
  bool _started = false;
  double _startTime = 0;
  double _length = 0;
  Mixer::VoiceId _voice = 0;
};

}  // namespace Engine
