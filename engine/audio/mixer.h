// Mixes what is playing into the sound device, on that device's thread. Call it from the main one.
#pragma once

#include <cstdint>

#include "engine/audio/audio_clip.h"

namespace Engine::Mixer {

// 0 stands for no voice. A voice that has ended may still be named.
using VoiceId = std::uint64_t;

// Lets the first sound open the device. Without this call, or without a device, nothing is heard.
void AllowDevice();

VoiceId Start(const AudioClip& clip, float volume, bool loop);
void Adjust(VoiceId voice, float volume, bool loop);
void Stop(VoiceId voice);

void SetPaused(bool paused);

}  // namespace Engine::Mixer
