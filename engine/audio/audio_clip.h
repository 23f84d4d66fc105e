// A sound, decoded whole. Any thread may make one.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"

namespace Engine {

struct Samples {
  std::size_t FrameCount() const { return values.size() / channels; }

  int frequency = 0;
  // 1 or 2; the values of two alternate.
  int channels = 1;
  std::vector<std::int16_t> values;
};

class AudioClip final : public Asset {
 public:
  explicit AudioClip(Samples samples)
      : _samples(std::make_shared<const Samples>(std::move(samples))) {}

  // Reads a WAV or an Ogg Vorbis file; anything else is a format error.
  static Ref<AudioClip> Decode(std::string_view file);

  // In seconds.
  float Length() const;

  // Shared with the mixer's thread.
  const std::shared_ptr<const Samples>& GetSamples() const { return _samples; }

 private:
  void OnBuried() override { _samples = nullptr; }

  std::shared_ptr<const Samples> _samples;
};

}  // namespace Engine
