/*
 * Plays generated WAV files through the audio player and checks timing, volumes, callbacks, the
 * pool of sources and the samples that reach the device. The fixture gives scripts a helper that
 * lists the volumes of the sources now playing, so tests need not know which source serves which
 * play. Callbacks leave notes, and reading the notes empties them. The last test drives a single
 * play by hand, without the player.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/audio/mixer.h"
#include "engine/device/files.h"
#include "framework/ui/audio/audio_player.h"
#include "tests/support/motion_fixture.h"

namespace Testing {
namespace {

using namespace DODuzuvozav;

// Ding lasts 1.5 s and Tune 4 s, both with samples at 0.5. Broken is cut to 30 bytes, less than
// the usual 44-byte header, so it cannot be decoded.
class AudioPlayerTest : public MotionTest {
 protected:
  AudioPlayerTest() {
    project.Write("assets/Audio/Ding.wav", WavFile(1.5, 0.5));
    project.Write("assets/Audio/Tune.wav", WavFile(4, 0.5));
    project.Write("assets/Audio/Broken.wav", WavFile(1, 0.5).substr(0, 30));
  }

  void SetUp() override {
    MotionTest::SetUp();
    // The volumes are sorted, so the string does not depend on which source took which play.
    Lua(R"lua(
      player, ding, tune = AudioPlayer.Instance, "Audio/Ding.wav", "Audio/Tune.wav"
      asset(ding, AudioClip)
      asset(tune, AudioClip)
      function sources() return player.sceneObject:GetComponentsInChildren(AudioSource) end
      function volumes()
        local heard = {}
        for _, source in ipairs(sources()) do
          if source.isPlaying then heard[#heard + 1] = ("%.2f"):format(source.volume) end
        end
        table.sort(heard)
        return table.concat(heard, " ")
      end
    )lua");
    // Drops what the launch printed, because the first test compares the whole log.
    TakeOutput();
  }
};

TEST_F(AudioPlayerTest, CountsPlaysAndCallsBackOnce) {
  AudioPlayer::AUDIO_PLAYER_DEBUG_LOG = true;
  // After a delay of 1 s, two plays of 1.5 s end at 4 s: at 3.95 the sound is still heard, and at
  // 4.05 it is over and has called back once. The returned 1 is the number that appears in
  // brackets in the log.
  Lua(R"lua(
    equal(player:PlaySound(ding, 2, 1, 1, note("twice")), 1)
    pass(0.9)
    equal(volumes(), "")
    pass(3.05)
    equal(volumes() .. notes(), "1.00")
    pass(0.1)
    equal(volumes() .. notes(), "twice")
  )lua");
  EXPECT_EQ(TakeOutput(),
            "[1] Delay start\n[1] Start playing sound -> Audio/Ding.wav\n[1] Start loop 1\n"
            "[1] Finished\n[1] Stop\n");

  // A count of 0 still plays but does not call back, and a negative count goes on until it is
  // stopped. Stopping a play, by number or by path, does not call back either, nor does a clip
  // that fails to load. The tune started inside the callback keeps playing although that callback
  // then raises an error. An empty path is reported and returns 0.
  Lua(R"lua(
    player:PlaySound(ding, 0, 0, 0.1, note("zero"))
    local endless = player:PlayMusic(ding, -5, 0, 0.2, note("endless"))
    player:Stop(player:PlaySound(ding, 1, 0, 0.3, note("stopped")))
    player:PlaySound(ding, 1, 0, 0.4, function()
      player:PlaySound(tune, 1, 0, 0.5)
      error("from the callback")
    end)
    pass(1)
    equal(volumes(), "0.10 0.20 0.40")
    pass(3)
    equal(volumes(), "0.20 0.50")
    player:StopByPath(ding)
    equal(volumes() .. notes(), "0.50")
    player:PlaySound("Audio/Broken.wav", 1, 0, 1, note("broken"))
    pass(5)
    equal(volumes() .. notes(), "")
    equal(player:PlaySound("", 1, 0, 1), 0)
  )lua");
  EXPECT_THAT(TakeErrors(),
              AllOf(HasSubstr("from the callback"), HasSubstr("Audio path cannot be empty."),
                    HasSubstr("Load asset failed:Audio/Broken.wav")));
}

TEST_F(AudioPlayerTest, TheDeviceHearsTheChannelTimesThePlay) {
  const std::string heardPath = folder.Path("heard.raw");
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", heardPath.c_str(), 1);
  // The variables above choose SDL's disk driver, which writes the sound to a file, so they have
  // to be set before a device may be opened.
  Mixer::AllowDevice();
  // How many of the values written to the device are about `level`.
  const auto countHeard = [&](float level) {
    // The file may not exist until the device has written something, so a missing one counts as
    // silence.
    const std::string bytes = Files::Exists(heardPath) ? Files::Read(heardPath) : "";
    std::vector<float> values(bytes.size() / sizeof(float));
    if (!values.empty()) std::memcpy(values.data(), bytes.data(), values.size() * sizeof(float));
    return std::ranges::count_if(values, [&](float each) { return std::abs(each - level) < 1e-3; });
  };
  // A tenth of a second in stereo.
  constexpr long Enough = 2 * 4410;

  // The tune is 0.5 loud, and plays for ever at 0.8 of a channel at 0.5, and then at 0.25.
  Lua(R"lua(
    player:SetSoundVolume(0.5)
    player:PlaySound(tune, -1, 0, 0.8)
  )lua");
  // The expected level is the product of sample, play and channel: 0.5 * 0.8 * 0.5 = 0.2, and 0.1
  // once the channel is at 0.25.
  ASSERT_TRUE(StepUntil([&] { return countHeard(0.2f) >= Enough; }));
  Lua("player:SetSoundVolume(0.25)");
  ASSERT_TRUE(StepUntil([&] { return countHeard(0.1f) >= Enough; }));
  // These levels would appear if the play's own volume were lost: 0.5 * 0.25 = 0.125 and 0.5 * 0.5
  // = 0.25.
  EXPECT_EQ(countHeard(0.125f), 0);
  EXPECT_EQ(countHeard(0.25f), 0);
}

TEST_F(AudioPlayerTest, VolumesPoolAndRestart) {
  // Each channel scales only its own plays: the sound drops to 0.8 * 0.5 = 0.40 while the music
  // stays at 0.60, until its own setting makes it 0.06. Eight more sounds bring the pool to ten
  // sources.
  Lua(R"lua(
    player:PreloadAudio({ding, tune})
    player:PlaySound(tune, 1, 0, 0.8)
    player:PlayMusic(tune, 1, 0, 0.6)
    pass(0.1)
    player:SetSoundVolume(0.5)
    equal(volumes(), "0.40 0.60")
    player:SetMusicVolume(0.1)
    equal(volumes(), "0.06 0.40")
    for _ = 1, 8 do player:PlaySound(ding, 1, 0, 1, note("cut off")) end
    pass(0.1)
    equal(#sources(), 10)
  )lua");
  EXPECT_THAT(TakeOutput(), HasSubstr("Audio preload completed. Loaded count:  2"));
  RestartGame();
  // The restart cuts the pool to 8 sources and drops the running plays without their callbacks.
  // Numbering goes on after the ten earlier plays, so the next is 11, and the sound volume of 0.5
  // is kept.
  Lua(R"lua(
    equal(#sources(), 8)
    equal(player:PlaySound(tune, 1, 0, 1), 11)
    assert(stepUntil(function() return volumes() == "0.50" end))
    pass(5)
    equal(notes(), "")
  )lua");
}

TEST_F(AudioPlayerTest, APressAsksForTheClickSound) {
  // Asking twice for the click sound must not make one tap sound twice. A tap on a button that is
  // not interactable stays silent, as does one after the sound has been turned off.
  Lua(R"lua(
    function OnPlaySound(name) note(name)() end
    local object = view[[
      components: [Canvas: {}]
      children: [{name: Button, components: [Image: {}, Button: {}]}]
    ]]:Find("Button")
    Utility.DealClickAudio(object, true)
    Utility.DealClickAudio(object, true)
    step()
    tap(centre(object))
    equal(notes(), "CLICK")
    object:GetComponent(Button).interactable = false
    tap(centre(object))
    object:GetComponent(Button).interactable = true
    Utility.DealClickAudio(object, false)
    tap(centre(object))
    equal(notes(), "")
  )lua");
}

using PlayingAudioTest = EngineTest;

TEST_F(PlayingAudioTest, APlayBegunAtTimeZeroEnds) {
  PlayingAudio play({"Ding", AudioType::Sound, 1, 0, 1, {}});
  play.source = SceneObject::New("Speaker")->AddComponent<AudioSource>();
  play.source->clip = AudioClip::Decode(WavFile(1, 0));
  // The play starts at exactly 0, so a start time of 0 must not be taken for a play that has not
  // begun. The ten steps of 0.1 s then cover the clip's one second, and Update reports the end.
  ASSERT_EQ(Time::Now(), 0);
  play.MaybeStart();
  Step(10, 0.1);
  EXPECT_TRUE(play.Update());
}

}  // namespace
}  // namespace Testing
