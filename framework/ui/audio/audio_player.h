// Plays sounds and music by asset path. Each play has an id, and follows the game's time.
#pragma once

#include <deque>
#include <map>
#include <string_view>

#include "engine/core/console.h"
#include "framework/kernel/hosting/kq_component.h"
#include "framework/ui/audio/playing_audio.h"

namespace DODuzuvozav {

class AudioPlayer final : public KQComponent {
 public:
  static constexpr std::size_t SourcePoolSize = 8;
  static inline bool AUDIO_PLAYER_DEBUG_LOG = false;

  static const Ref<AudioPlayer>& Instance();

  // The play's id; 0, after an error line, for an empty path.
  int Play(AudioParams para);
  // None of these calls a play's callback.
  void Stop(int id);
  void StopByPath(std::string_view path);
  void StopAll();

  // Keeps the clips loaded until the restart. Only the first call of a run counts.
  void PreloadAudio(const std::vector<std::string>& audioPaths);

  // A play's volume is its channel's times its own factor. The channels outlast a restart.
  static float SoundVolume() { return s_soundVolume; }
  static float MusicVolume() { return s_musicVolume; }
  void SetSoundVolume(float volume) { SetVolume(s_soundVolume, volume); }
  void SetMusicVolume(float volume) { SetVolume(s_musicVolume, volume); }

  void Restart() override;

  template <class... Args>
  static void DebugLog(fmt::format_string<const Args&...> format, const Args&... args) {
    if (AUDIO_PLAYER_DEBUG_LOG) Console::Log(fmt::format(format, args...));
  }

 private:
  void OnWake() override;
  void OnFrame() override;
  void OnDestroy() override { Restart(); }

  void OnLoaded(int id, const std::vector<Ref<Object>>& assets);
  void SetVolume(float& channel, float volume);
  Ref<AudioSource> RetriveSource();
  void RecycleSource(const Ref<AudioSource>& source);

  static inline float s_soundVolume = 1;
  static inline float s_musicVolume = 1;

  Ref<SceneObject> _audio;
  std::map<int, PlayingAudio> _playingAudioDict;
  // The oldest first.
  std::deque<Ref<AudioSource>> _sourcePool;
  Ref<AssetGroupRequest> _preloadRequest;
};

}  // namespace DODuzuvozav
