// One play of a clip, from its request to its end.
#pragma once

#include <optional>
#include <string>

#include "engine/audio/audio_source.h"
#include "framework/content/assets/asset_request.h"

namespace DODuzuvozav {

enum class AudioType { Sound, Music };

struct AudioParams {
  static constexpr int Endless = -1;

  // `loopTimes` 0 plays once and a negative one for ever, both without the callback.
  AudioParams(std::string path, AudioType type, int loopTimes, float delayTime, float volume,
              LuaFunctionRef onEnd);

  std::string path;
  AudioType type;
  // The plays that are left, the present one included.
  int loopTimes;
  // 0 once it is over.
  float delayTime;
  // The play's own factor.
  float volume;
  LuaFunctionRef onEnd;
};

class PlayingAudio {
 public:
  explicit PlayingAudio(AudioParams para);

  // Starts once the clip is there and the delay is over.
  void MaybeStart();
  void ApplyVolume() const;
  // The frame step: true when the last play has ended.
  bool Update();

  const int id;
  const double createTime = Time::Now();
  // The game time at which the present play began.
  std::optional<double> startTime;
  AudioParams para;
  Ref<AudioSource> source;
  Ref<AssetGroupRequest> request;

 private:
  float _length = 0;
};

}  // namespace DODuzuvozav
