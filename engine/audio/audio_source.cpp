/*
 * Starts and stops a mixer voice, but judges whether it is still playing by the unscaled clock, so
 * a voice id of 0 changes nothing there.
 */
#include "engine/audio/audio_source.h"

#include <cmath>

namespace Engine {

void AudioSource::Play() {
  Stop();
  if (!clip || !IsActiveAndEnabled()) return;
  _started = true;
  _startTime = Time::UnscaledNow();
  _length = clip->Length();
  _voice = Mixer::Start(*clip, _volume, _loop);
}

void AudioSource::Stop() {
  _started = false;
  Mixer::Stop(std::exchange(_voice, 0));
}

bool AudioSource::IsPlaying() const {
  return _started && (_loop || Time::UnscaledNow() - _startTime < _length);
}

void AudioSource::SetVolume(float volume) {
  _volume = Clamp01(volume);
  Mixer::Adjust(_voice, _volume, _loop);
}

void AudioSource::SetLoop(bool loop) {
  // Otherwise turning the loop on would revive a sound that has already ended.
  if (!IsPlaying()) Stop();
  // The round in progress is played to its end.
  const double now = Time::UnscaledNow();
  // Five seconds into a looping clip of two, the start moves to one second ago, leaving one second
  // to play.
  if (_length > 0) _startTime = now - std::fmod(now - _startTime, _length);
  _loop = loop;
  Mixer::Adjust(_voice, _volume, _loop);
}

}  // namespace Engine
