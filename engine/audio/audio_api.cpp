/*
 * Binds the audio classes to names in a module. Volume and loop are bound with their setters,
 * which clamp the volume and pass changes on to the mixer; the clip is bound as a plain member.
 */
#include "engine/audio/audio_source.h"
#include "engine/engine_module.h"
#include "engine/reflect/module.h"

namespace Engine {

void DeclareAudio(Module& module) {
  module.Class<AudioClip, Asset>("AudioClip").Property<&AudioClip::Length>("length");

  module.Class<AudioSource, Behaviour>("AudioSource")
      .PublicField<&AudioSource::clip>("clip")
      .PublicField<&AudioSource::Volume, &AudioSource::SetVolume>("volume")
      .PublicField<&AudioSource::Loop, &AudioSource::SetLoop>("loop")
      .Property<&AudioSource::IsPlaying>("isPlaying")
      .Method<&AudioSource::Play>("Play")
      .Method<&AudioSource::Stop>("Stop");
}

}  // namespace Engine
