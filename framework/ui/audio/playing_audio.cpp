/*
 * Holds the timing of one play: the delay, the start, the repeats and the end. A start needs both
 * a source and a finished delay, so MaybeStart is tried from both sides, by the player when the
 * clip arrives and by Update when the delay runs out. After that Update compares the game time
 * with the clip's length.
 */
#include "framework/ui/audio/playing_audio.h"

#include "framework/script_host/lua_function_helper.h"
#include "framework/ui/audio/audio_player.h"

namespace DODuzuvozav {
namespace {

// Raised before use, so the first id is 1 and 0 stays free to mean no play.
int s_increment = 0;

bool HasPassed(double seconds, double since) {
  // Ten frames of 0.1 s add up to slightly less than a second.
  constexpr double Tolerance = 1e-6;
  return Time::Now() - since + Tolerance >= seconds;
}

}  // namespace

AudioParams::AudioParams(std::string path, AudioType type, int loopTimes, float delayTime,
                         float volume, LuaFunctionRef onEnd)
    : path(std::move(path)),
      type(type),
      loopTimes(loopTimes < 0 ? Endless : std::max(loopTimes, 1)),
      delayTime(delayTime),
      volume(volume) {
  // Tests the parameter, not the member, which is already at least 1 or Endless: 0 was stored as
  // 1, yet must still lose its callback.
  if (loopTimes > 0) {
    this->onEnd = std::move(onEnd);
  } else {
    LuaFunctionHelper::Dispose(onEnd);
  }
}

PlayingAudio::PlayingAudio(AudioParams para) : id(++s_increment), para(std::move(para)) {}

void PlayingAudio::MaybeStart() {
  if (!source || para.delayTime > 0 || startTime) return;
  // Volume changes made before there was a source had nothing to act on, so the present channel is
  // read here.
  ApplyVolume();
  source->SetEnabled(true);
  source->Play();
  startTime = Time::Now();
  _length = source->clip ? source->clip->Length() : 0;
  AudioPlayer::DebugLog("[{}] Start playing {} -> {}", id,
                        para.type == AudioType::Music ? "music" : "sound", para.path);
}

void PlayingAudio::ApplyVolume() const {
  const bool isMusic = para.type == AudioType::Music;
  const float channel = isMusic ? AudioPlayer::MusicVolume() : AudioPlayer::SoundVolume();
  if (source) source->SetVolume(channel * para.volume);
}

bool PlayingAudio::Update() {
  // Counted from the creation, so loading time uses up the delay too.
  if (para.delayTime > 0 && HasPassed(para.delayTime, createTime)) {
    AudioPlayer::DebugLog("[{}] Delay start", id);
    para.delayTime = 0;
    MaybeStart();
  }
  if (!startTime || !HasPassed(_length, *startTime)) return false;
  // From 2, the first end leaves 1 and replays, and the second gives 0 and finishes. The play must
  // then be dropped, since another call would count down to -1, which is Endless.
  if (para.loopTimes != AudioParams::Endless && --para.loopTimes == 0) {
    AudioPlayer::DebugLog("[{}] Finished", id);
    return true;
  }
  AudioPlayer::DebugLog("[{}] Start loop {}", id, para.loopTimes);
  startTime = Time::Now();
  if (source) source->Play();
  return false;
}

}  // namespace DODuzuvozav
