/*
 * Decodes the bytes of a sound file into 16-bit samples at the file's own rate, in mono or stereo.
 * The first four bytes choose the decoder, and whatever a decoder refuses leaves through `Reject`
 * as a format error. What the libraries allocate is released by scope guards, on success and on
 * error alike.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>

#include <SDL_audio.h>
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include "engine/core/scope_exit.h"

namespace Engine {
namespace {

constexpr int MaxFrequency = 384'000;
// Most of an hour in stereo. A small Ogg file can claim far more.
constexpr std::size_t MaxValues = std::size_t(1) << 28;

[[noreturn]] void Reject(std::string_view reason) {
  Raise(ErrorKind::Format, "not a usable sound: {}", reason);
}

// Takes a long, as Vorbis gives one, so that the check comes before the rate is narrowed to int.
void RequireFrequency(long frequency) {
  if (frequency < 1 || frequency > MaxFrequency) Reject("its sample rate is out of range");
}

Samples DecodeWav(std::string_view file) {
  SDL_AudioSpec wave{};
  Uint8* bytes = nullptr;
  Uint32 size = 0;
  SDL_RWops* source = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  // The 1 makes SDL close `source`, even when loading fails.
  if (!SDL_LoadWAV_RW(source, 1, &wave, &bytes, &size)) Reject(SDL_GetError());
  const ScopeExit free([bytes] { SDL_FreeWAV(bytes); });
  RequireFrequency(wave.freq);
  if (size > MaxValues) Reject("it is too long");

  // Mono stays mono; a file with six channels is converted to two.
  Samples samples{wave.freq, std::min<int>(wave.channels, 2)};
  SDL_AudioCVT conversion{};
  if (SDL_BuildAudioCVT(&conversion, wave.format, wave.channels, wave.freq, AUDIO_S16SYS,
                        static_cast<Uint8>(samples.channels), wave.freq) < 0) {
    Reject(SDL_GetError());
  }
  if (size == 0) return samples;
  // The conversion works in place, and may need more room on its way than at its end.
  samples.values.resize(std::size_t(size) * conversion.len_mult / 2 + 1);
  conversion.buf = static_cast<Uint8*>(std::memcpy(samples.values.data(), bytes, size));
  // The limit on `size` above keeps this cast in range.
  conversion.len = static_cast<int>(size);
  if (SDL_ConvertAudio(&conversion) < 0) Reject(SDL_GetError());
  // `len_cvt` counts bytes and a value has two: 1,000 bytes of 8-bit mono become 2,000 bytes, so
  // 1,000 values are kept.
  samples.values.resize(conversion.len_cvt / 2);
  return samples;
}

// Behaves like fread on the view that `source` points to, which shrinks from the front as it is
// read. With 3,000 bytes left, a request for 8,500 items of one byte returns 3,000, and the next
// returns 0.
std::size_t ReadBytes(void* buffer, std::size_t size, std::size_t count, void* source) {
  auto& rest = *static_cast<std::string_view*>(source);
  const std::size_t taken = rest.copy(static_cast<char*>(buffer), size * count);
  rest.remove_prefix(taken);
  return taken / size;
}

Samples DecodeOgg(std::string_view file) {
  OggVorbis_File stream;
  if (ov_open_callbacks(&file, &stream, nullptr, 0, {.read_func = &ReadBytes}) != 0) {
    Reject("it is no Ogg Vorbis stream");
  }
  const ScopeExit close([&stream] { ov_clear(&stream); });
  // A copy to compare with later, since a chained stream may change its format partway.
  const vorbis_info first = *ov_info(&stream, -1);
  RequireFrequency(first.rate);
  if (first.channels > 2) Reject("it has more than two channels");

  Samples samples{static_cast<int>(first.rate), first.channels};
  std::int16_t block[4096];
  while (const long size = ov_read(&stream, reinterpret_cast<char*>(block), sizeof block,
                                   std::endian::native == std::endian::big, 2, 1, nullptr)) {
    if (size < 0) Reject("its stream is damaged");
    const vorbis_info* now = ov_info(&stream, -1);
    if (now->channels != first.channels || now->rate != first.rate) Reject("its format changes");
    if (samples.values.size() > MaxValues) Reject("it is too long");
    // `size` is in bytes: 4,096 of them are 2,048 values.
    samples.values.insert(samples.values.end(), block, block + size / 2);
  }
  return samples;
}

}  // namespace

Ref<AudioClip> AudioClip::Decode(std::string_view file) {
  // SDL takes the size as an int, so a larger file would not survive the cast in `DecodeWav`.
  if (file.size() > INT_MAX) Reject("it is too long");
  Samples samples = file.starts_with("OggS") ? DecodeOgg(file) : DecodeWav(file);
  samples.values.shrink_to_fit();
  return Make<AudioClip>(std::move(samples));
}

float AudioClip::Length() const {
  return static_cast<float>(double(_samples->FrameCount()) / _samples->frequency);
}

}  // namespace Engine
