/*
 * Mixes voices into one stereo stream of floats. The main thread edits the list of voices while
 * SDL calls `Fill` on the device's thread, and `s_mutex` guards the list between them. The device
 * is opened by the first `Start` after `AllowDevice` and closed when the application closes.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <span>

#include <SDL.h>

#include "engine/core/console.h"
#include "engine/core/math.h"
#include "engine/device/application.h"

namespace Engine::Mixer {
namespace {

constexpr int Frequency = 44'100;
constexpr int Channels = 2;
constexpr int BufferFrames = 512;

struct Voice {
  void AddTo(std::span<float> output);

  VoiceId id;
  std::shared_ptr<const Samples> samples;
  float volume;
  bool loop;
  // In frames of the clip.
  double position = 0;
};

bool s_mayOpen = false;
SDL_AudioDeviceID s_device = 0;
VoiceId s_lastId = 0;

// Only the main thread adds and removes voices, so the device's thread never frees memory.
[[clang::no_destroy]] std::mutex s_mutex;
[[clang::no_destroy]] std::vector<Voice> s_voices;

void Voice::AddTo(std::span<float> output) {
  const std::size_t count = samples->FrameCount();
  // A clip at 22,050 Hz moves half a frame for each frame of output, and `Lerp` fills in between.
  const double step = double(samples->frequency) / Frequency;
  const float gain = volume / 32768;
  for (std::size_t out = 0; out < output.size(); out += Channels, position += step) {
    if (position >= double(count)) {
      // A voice that has ended stays in the list, silent, until `Stop` removes it.
      if (!loop) return;
      // Keeps the fraction, so a loop does not drift: 100.5 in a clip of 100 frames becomes 0.5.
      // The count is not zero, because `Start` turns empty clips away.
      position = std::fmod(position, double(count));
    }
    const auto frame = static_cast<std::size_t>(position);
    // The last frame blends into the first when looping, and into itself otherwise.
    const std::size_t next = frame + 1 < count ? frame + 1 : (loop ? 0 : frame);
    for (int side = 0; side < Channels; ++side) {
      const auto at = [&](std::size_t index) -> float {
        // For mono the remainder is 0 on both sides, so both get the same value.
        return samples->values[index * samples->channels + side % samples->channels];
      };
      output[out + side] += gain * Lerp(at(frame), at(next), float(position - double(frame)));
    }
  }
}

void Fill(void*, Uint8* bytes, int size) {
  const std::span output(reinterpret_cast<float*>(bytes), size / sizeof(float));
  std::ranges::fill(output, 0.f);
  const std::lock_guard lock(s_mutex);
  for (Voice& voice : s_voices) voice.AddTo(output);
  // Voices add up: two at 0.8 make 1.6, which is cut to 1.
  for (float& value : output) value = std::clamp(value, -1.f, 1.f);
}

void Close() {
  // Do not hold `s_mutex` here: SDL waits for a running `Fill`, which needs it.
  SDL_CloseAudioDevice(std::exchange(s_device, 0));
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Open() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  const SDL_AudioSpec wanted{.freq = Frequency,
                             .format = AUDIO_F32SYS,
                             .channels = Channels,
                             .samples = BufferFrames,
                             .callback = &Fill};
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    // No changes to the format are allowed, so SDL converts where the device differs and `Fill`
    // can rely on `wanted`.
    s_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  }
  if (s_device == 0) {
    Console::Warn(fmt::format("There is no sound: {}", SDL_GetError()));
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

}  // namespace

void AllowDevice() {
  s_mayOpen = true;
  Application::Closing().Add([] {
    s_mayOpen = false;
    if (s_device != 0) Close();
  });
}

VoiceId Start(const AudioClip& clip, float volume, bool loop) {
  // The permission is used up by the first try, so a failed opening is not repeated for every
  // sound.
  if (std::exchange(s_mayOpen, false)) Open();
  if (s_device == 0 || clip.GetSamples()->FrameCount() == 0) return 0;
  // SDL opens a device paused, so this is also what sets it going.
  SetPaused(Application::IsPaused());
  const std::lock_guard lock(s_mutex);
  s_voices.push_back({++s_lastId, clip.GetSamples(), volume, loop});
  return s_lastId;
}

void Adjust(VoiceId id, float volume, bool loop) {
  const std::lock_guard lock(s_mutex);
  // An unknown id is ignored, and so is 0, as ids start from 1.
  if (const auto voice = std::ranges::find(s_voices, id, &Voice::id); voice != s_voices.end()) {
    voice->volume = volume;
    voice->loop = loop;
  }
}

void Stop(VoiceId id) {
  const std::lock_guard lock(s_mutex);
  std::erase_if(s_voices, [id](const Voice& voice) { return voice.id == id; });
}

void SetPaused(bool paused) {
  if (s_device != 0) SDL_PauseAudioDevice(s_device, paused);
}

}  // namespace Engine::Mixer
