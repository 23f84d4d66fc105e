/*
 * Declares the audio player, the click component and the click helper to the script module. Sound
 * and music share one function template, so scripts choose the channel by the method's name and
 * never pass a type.
 */
#include "engine/reflect/module.h"
#include "framework/ui/audio/audio_player.h"
#include "framework/ui/audio/click_audio.h"
#include "framework/ui/ui_module.h"

namespace DODuzuvozav {
namespace {

template <AudioType Type>
int Play(AudioPlayer& player, std::optional<std::string> path, int loopTimes, float delayTime,
         float volume, LuaFunctionRef onEnd) {
  // A missing path becomes an empty one, which AudioPlayer::Play answers with an error line and 0.
  // The braces run the AudioParams constructor, which also settles the loop count.
  return player.Play({path.value_or(""), Type, loopTimes, delayTime, volume, std::move(onEnd)});
}

}  // namespace

void DeclareAudioPlayer(Module& module) {
  module.Class<AudioPlayer, KQComponent>("AudioPlayer")
      .StaticProperty<&AudioPlayer::Instance>("Instance")
      .Method<&Play<AudioType::Sound>>("PlaySound")
      .Method<&Play<AudioType::Music>>("PlayMusic")
      .Method<&AudioPlayer::Stop>("Stop")
      .Method<&AudioPlayer::StopByPath>("StopByPath")
      .Method<&AudioPlayer::StopAll>("StopAll")
      .Method<&AudioPlayer::PreloadAudio>("PreloadAudio")
      .Method<&AudioPlayer::SetSoundVolume>("SetSoundVolume")
      .Method<&AudioPlayer::SetMusicVolume>("SetMusicVolume");

  module.Class<ClickAudio, Behaviour>("ClickAudio");

  module.Namespace("Utility").Method<&Utility::DealClickAudio>("DealClickAudio");
}

}  // namespace DODuzuvozav
