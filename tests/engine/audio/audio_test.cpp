/*
 * Builds short sounds in memory, decodes them through AudioClip and checks samples, damaged input,
 * playing time and the mixed output. The fixture sends SDL's disk driver to a file in the test's
 * folder, so that what the device gets can be read back as raw floats. Time passes only as a test
 * steps frames, and sources are set up through SourceOf before they play.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <vorbis/vorbisenc.h>

#include "engine/audio/audio_source.h"
#include "engine/device/application.h"
#include "engine/device/files.h"
#include "tests/support/motion_fixture.h"

namespace Testing {
namespace {

// Half a second of a tone on the left and silence on the right.
std::string OggFile() {
  constexpr int Frames = 11'025;
  vorbis_info info;
  vorbis_info_init(&info);
  // The rate is 2 * Frames, 22,050 a second, so Frames samples last the 0.5 s that the decoded
  // clip must report.
  vorbis_encode_init_vbr(&info, 2, 2 * Frames, 0.5f);
  vorbis_dsp_state state;
  vorbis_analysis_init(&state, &info);
  vorbis_block block;
  vorbis_block_init(&state, &block);
  vorbis_comment comment{};
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);

  std::string file;
  const auto write = [&](ogg_packet& packet) {
    ogg_stream_packetin(&stream, &packet);
    // Flushing gives out a page even if it is not full, so no packet is left in the stream when
    // the file is returned.
    for (ogg_page page; ogg_stream_flush(&stream, &page);) {
      file.append(page.header, page.header + page.header_len);
      file.append(page.body, page.body + page.body_len);
    }
  };
  ogg_packet packets[3];
  vorbis_analysis_headerout(&state, &comment, &packets[0], &packets[1], &packets[2]);
  for (ogg_packet& header : packets) write(header);

  float** sides = vorbis_analysis_buffer(&state, Frames);
  for (int i = 0; i < Frames; ++i) {
    sides[0][i] = 0.5f * std::sin(0.1f * float(i));
    sides[1][i] = 0;
  }
  vorbis_analysis_wrote(&state, Frames);
  // A count of zero marks the end of the signal; without it the encoder would keep waiting for
  // more samples and hold back the last blocks.
  vorbis_analysis_wrote(&state, 0);
  while (vorbis_analysis_blockout(&state, &block) == 1) {
    vorbis_analysis(&block, &packets[0]);
    write(packets[0]);
  }
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&state);
  vorbis_info_clear(&info);
  return file;
}

class AudioTest : public EngineTest {
 protected:
  AudioTest() {
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", heardPath.c_str(), 1);
  }

  static Ref<AudioSource> SourceOf(const std::string& file) {
    const auto source = SceneObject::New("Speaker")->AddComponent<AudioSource>();
    source->clip = AudioClip::Decode(file);
    return source;
  }

  // How many of the values written to the device are about `level`.
  std::size_t CountHeard(float level) const {
    const std::string bytes = Files::Read(heardPath);
    // One value more than the whole ones leaves room for a value cut short while the device is
    // still writing: 10 bytes give 3 floats, or 12 bytes.
    std::vector<float> values(bytes.size() / sizeof(float) + 1);
    std::memcpy(values.data(), bytes.data(), bytes.size());
    return std::ranges::count_if(values, [&](float each) { return std::abs(each - level) < 1e-3; });
  }

  const std::string heardPath = folder.Path("heard.raw");
};

TEST_F(AudioTest, ReadsOggVorbis) {
  const auto clip = AudioClip::Decode(OggFile());
  EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
  const Samples& samples = *clip->GetSamples();
  ASSERT_EQ(samples.channels, 2);
  for (int frame = 2000; frame < 2100; ++frame) {
    EXPECT_NEAR(samples.values[2 * frame] / 32768.0, 0.5 * std::sin(0.1 * frame), 0.03);
    EXPECT_NEAR(samples.values[2 * frame + 1] / 32768.0, 0, 0.03);
  }
}

TEST_F(AudioTest, ADamagedFileIsASoundOrAFormatError) {
  const auto expectHandled = [](std::string_view file) {
    EXPECT_THAT(ErrorFrom([&] { AudioClip::Decode(file)->Length(); }),
                AnyOf(IsEmpty(), ::testing::StartsWith("FormatError")));
  };
  for (const std::string& whole : {WavFile(0.01, 0.5), OggFile()}) {
    // Each of the first 61 offsets is tried, then one in 211.
    for (std::size_t at = 0; at < whole.size(); at += at < 60 ? 1 : 211) {
      expectHandled(std::string_view(whole).substr(0, at));
      for (const char byte : {'\0', '\x03', '\x7f'}) {
        expectHandled(std::string(whole).replace(at, 1, 1, byte));
      }
    }
  }
  EXPECT_THAT(ErrorFrom([] { AudioClip::Decode("words"); }), HasSubstr("not a usable sound"));
}

TEST_F(AudioTest, KeepsTimeWithoutADevice) {
  const auto source = SourceOf(WavFile(1, 0.5));
  source->Play();
  // Nine steps reach 0.9 s of the one-second clip, and two more pass its end at 1.1 s.
  Step(9, 0.1);
  EXPECT_TRUE(source->IsPlaying());
  Step(2, 0.1);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_FALSE(Files::Exists(heardPath));
}

TEST_F(AudioTest, TheDeviceGetsTheClipsAtTheirVolumes) {
  Mixer::AllowDevice();
  const auto hum = SourceOf(WavFile(0.01, -0.1, 44'100));
  const auto ding = SourceOf(WavFile(0.1, 0.8));
  Step();
  EXPECT_FALSE(Files::Exists(heardPath));

  hum->SetLoop(true);
  hum->Play();
  ding->SetVolume(0.5f);
  ding->Play();
  constexpr std::size_t DingValues = 2 * 4410;
  // While both play, a value is 0.8 * 0.5 - 0.1 = 0.3; with the hum alone at half volume it is
  // -0.05.
  ASSERT_TRUE(StepUntil([&] { return CountHeard(0.3f) >= DingValues; }));
  hum->SetVolume(0.5f);
  ASSERT_TRUE(StepUntil([&] { return CountHeard(-0.05f) > DingValues; }));
  Application::Close();
  // The count still holds after closing because the ding does not loop: 4410 frames of two
  // channels, heard once.
  EXPECT_NEAR(CountHeard(0.3f), DingValues, 2);
}

}  // namespace
}  // namespace Testing
