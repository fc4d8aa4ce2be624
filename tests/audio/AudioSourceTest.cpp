/*
 * Plays clips through audio sources on a backend that makes no sound, and checks both the source's
 * view (playing state, time) and the device's view (live voices, their volume and pitch). Time
 * moves only as the tests step frames, at 60 a second, so a one-second clip lasts exactly 60
 * frames. Most checks therefore sit in pairs around a boundary: still playing one frame before the
 * end, stopped on the next. The last tests cover how clips get their samples and what a source
 * does once its audio system is gone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/EngineFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

class AudioTest : public enginetest::EngineTest {
protected:
    AudioSystem audio;
    // The cast holds only while a default-built AudioSystem uses the null backend. The reference
    // points into `audio`, so `audio` must stay declared above it.
    NullAudioBackend& device = static_cast<NullAudioBackend&>(audio.backend());
    std::shared_ptr<AudioClip> oneSecond = AudioClip::Create("beep", 1.0);
    // Declared after `audio`, so the system already exists when the source is created.
    AudioSource* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();

    /// The device's view of the source's main voice (the oldest live one).
    const NullAudioBackend::Voice* FirstVoice() const {
        auto live = device.LiveVoices();
        return live.empty() ? nullptr : device.Find(live.front());
    }
};

TEST_F(AudioTest, OneSecondClipStopsAfterOneSecondOfFramesAndRewinds) {
    source->clip = oneSecond;
    source->Play();
    Frames(59);
    EXPECT_TRUE(source->isPlaying());
    // The tolerance absorbs the rounding of 59 added frame steps.
    EXPECT_NEAR(source->time(), 59.0 / 60, 1e-4);
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);
    EXPECT_TRUE(device.LiveVoices().empty());
}

TEST_F(AudioTest, PauseHoldsTimeAndUnPauseFinishesTheRest) {
    source->clip = oneSecond;
    source->Play();
    Frames(30);
    source->Pause();
    // Two seconds pass, far more than the half second left, so a pause that let time run on would
    // show.
    Frames(120);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5, 1e-4);

    source->UnPause();
    // 30 frames before the pause and 29 now make 59, one short of the end.
    Frames(29);
    EXPECT_TRUE(source->isPlaying());
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, PlayAfterPauseResumesWhilePlayWhilePlayingRestarts) {
    source->clip = oneSecond;
    source->Play();
    Frames(30);
    source->Pause();
    source->Play();
    EXPECT_NEAR(source->time(), 0.5, 1e-4);
    Frames(6);
    source->Play();
    EXPECT_EQ(source->time(), 0);
    EXPECT_EQ(device.LiveVoices().size(), 1u);  // the restart replaced the voice, it did not add one

    // The music player's "set position and play": a seek on a playing source, then Play, plays on from
    // the seek instead of restarting.
    Frames(6);
    // The restart and six frames put the source at 0.1 s. From 0.8 s the remaining 0.2 s takes 12
    // frames, as the last check confirms.
    source->SetTime(0.8);
    source->Play();
    EXPECT_NEAR(source->time(), 0.8, 1e-6);
    Frames(12);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, SeekWhileStoppedIsWherePlayStarts) {
    source->clip = oneSecond;
    source->SetTime(0.75);
    source->Play();
    EXPECT_NEAR(source->time(), 0.75, 1e-6);
    // 0.75 s plus 15 frames (0.25 s) reaches the end of the clip.
    Frames(15);
    EXPECT_FALSE(source->isPlaying());

    source->SetTime(5);  // past the end: clamped to the clip
    EXPECT_EQ(source->time(), 1);
    source->Stop();
    EXPECT_EQ(source->time(), 0);
}

TEST_F(AudioTest, LoopKeepsPlayingAndWrapsTime) {
    source->clip = oneSecond;
    source->SetLoop(true);
    source->Play();
    // 150 frames are 2.5 s: two full passes and half of the third.
    Frames(150);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5, 1e-3);

    // Turning the loop off lets the current pass finish.
    source->SetLoop(false);
    // The third pass was 30 frames in, so its 60th frame is the 30th from here.
    Frames(29);
    EXPECT_TRUE(source->isPlaying());
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, OneShotsOverlapOnOneSourceAndEndOnTheirOwn) {
    auto shot = AudioClip::Create("shot", 0.5);
    source->SetVolume(0.8f);
    source->PlayOneShot(shot);
    Frames(15);
    // Its scale multiplies the source's volume: 0.8 * 0.5 = 0.4. Started 15 frames after the
    // first, it also ends 15 frames later.
    source->PlayOneShot(shot, 0.5f);
    auto live = device.LiveVoices();
    ASSERT_EQ(live.size(), 2u);
    EXPECT_FLOAT_EQ(device.Find(live[0])->volume, 0.8f);
    EXPECT_FLOAT_EQ(device.Find(live[1])->volume, 0.4f);
    EXPECT_TRUE(source->isPlaying());

    Frames(15);  // the first ends, the second is half-way
    EXPECT_EQ(device.LiveVoices().size(), 1u);
    EXPECT_TRUE(source->isPlaying());
    Frames(15);
    EXPECT_FALSE(source->isPlaying());
    // The count covers voices that have already ended, unlike LiveVoices.
    EXPECT_EQ(device.StartedCount(), 2);
}

TEST_F(AudioTest, VolumeMuteAndPitchReachTheDevice) {
    source->clip = oneSecond;
    source->SetVolume(0.5f);
    source->Play();
    // Two seconds long, so the one-shot outlives the main voice even at double pitch.
    source->PlayOneShot(AudioClip::Create("click", 2.0), 0.5f);
    auto live = device.LiveVoices();
    ASSERT_EQ(live.size(), 2u);
    EXPECT_FLOAT_EQ(device.Find(live[0])->volume, 0.5f);
    EXPECT_FLOAT_EQ(device.Find(live[1])->volume, 0.25f);

    source->SetMute(true);
    EXPECT_EQ(device.Find(live[0])->volume, 0);
    EXPECT_EQ(device.Find(live[1])->volume, 0);
    source->SetMute(false);
    // The source's volume becomes 1, not 2, so the one-shot at half scale gets 0.5.
    source->SetVolume(2);  // clamped
    EXPECT_FLOAT_EQ(device.Find(live[0])->volume, 1);
    EXPECT_FLOAT_EQ(device.Find(live[1])->volume, 0.5f);

    // Twice the speed: the 1 s clip is over in half a second.
    source->SetPitch(2);
    EXPECT_EQ(device.Find(live[0])->pitch, 2);
    // At pitch 2 these 29 frames cover 58/60 s of the clip; the next one completes it.
    Frames(29);
    EXPECT_NE(device.Find(live[0]), nullptr);
    Frames(1);
    EXPECT_EQ(device.Find(live[0]), nullptr);
}

TEST_F(AudioTest, SoundsFollowRealTimeWhileTheGameIsFrozen) {
    source->clip = oneSecond;
    source->Play();
    // With game time stopped, the clip can only end if audio advances on unscaled time.
    Time::SetTimeScale(0);
    Frames(60);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, DisablingStopsEverythingAndPlayOnAwakeRestartsOnActivation) {
    source->clip = oneSecond;
    source->playOnAwake = true;
    source->PlayOneShot(oneSecond);
    source->Play();
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(device.LiveVoices().empty());

    source->gameObject().SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    // Only the main clip comes back; the one-shot cut off by the deactivation does not.
    EXPECT_EQ(device.LiveVoices().size(), 1u);

    GameObject::Destroy(&source->gameObject());
    Frames(1);
    EXPECT_TRUE(device.LiveVoices().empty());
}

TEST_F(AudioTest, PlayWithoutAClipWarnsAndPlaysNothing) {
    // The capture still receives lines while the console is off, one warning for each of the two
    // calls.
    enginetest::LogCapture logs;
    Log::SetConsoleEnabled(false);  // provoked on purpose
    source->Play();
    source->PlayOneShot(nullptr);
    Log::SetConsoleEnabled(true);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(logs.Lines().size(), 2u);
    EXPECT_EQ(device.StartedCount(), 0);
}

TEST(AudioClipTest, SynthesisedClipHasItsLengthAndClampedSamples) {
    // The sine swings to 2 and -2, so a peak of exactly 1 proves the clamp. 0.5 s at 8000 samples
    // a second gives the 4000 samples.
    auto tone = AudioClip::Synthesize(
        "tone", 0.5, [](double t) { return 2.0f * std::sin(2 * kPi * 440 * t); }, 8000);
    EXPECT_EQ(tone->samples().size(), 4000u);
    EXPECT_DOUBLE_EQ(tone->length(), 0.5);
    float peak = 0;
    for (float s : tone->samples())
        peak = std::max(peak, std::abs(s));
    EXPECT_EQ(peak, 1.0f);

    // NaN needs its own case, since comparing it with a limit is always false; it becomes silence.
    auto broken = AudioClip::Synthesize(
        "nan", 0.01, [](double) { return std::nanf(""); }, 8000);
    for (float s : broken->samples())
        EXPECT_EQ(s, 0);

    // Interleaved stereo: the length counts frames, a stray half frame is dropped.
    auto stereo = AudioClip::FromSamples("stereo", std::vector<float>(2001, 0.1f), 1000, 2);
    EXPECT_EQ(stereo->samples().size(), 2000u);
    EXPECT_DOUBLE_EQ(stereo->length(), 1.0);
}

TEST_F(AudioTest, ASynthesisedClipPlaysOnTheHeadlessDeviceUnrenderedAndRendersOnceOnFirstUse) {
    int renders = 0;
    auto tune = AudioClip::Deferred(
        "tune", 0.5,
        [&renders](size_t count) {
            ++renders;
            return std::vector<float>(count + 7, 3.0f);  // too long and too loud: cut and clamped
        },
        8000);
    source->clip = tune;
    source->Play();
    source->PlayOneShot(tune);
    Frames(10);
    EXPECT_TRUE(source->isPlaying());
    // The length is known from the declared duration, without rendering.
    EXPECT_DOUBLE_EQ(tune->length(), 0.5);
    EXPECT_FALSE(tune->rendered());
    EXPECT_EQ(renders, 0);

    // The first request for samples renders 4007 values of 3, kept as 4000 values of 1.
    EXPECT_EQ(tune->samples(), std::vector<float>(4000, 1.0f));
    EXPECT_TRUE(tune->rendered());
    tune->samples();
    EXPECT_EQ(renders, 1);
}

// Uses no fixture, because the audio system has to be destroyed while the engine and its source
// live on.
TEST(AudioSystemTest, SourcesOutlivingTheAudioSystemShutDownQuietly) {
    Engine engine;
    auto audio = std::make_unique<AudioSystem>();
    auto* source = GameObject::Create("Music")->AddComponent<AudioSource>();
    source->clip = AudioClip::Create("theme", 30);
    source->SetLoop(true);
    source->Play();
    engine.Step(1.0f / 60);
    audio.reset();
    // A looping clip never runs out, so it is the loss of the system that stops it.
    EXPECT_FALSE(source->isPlaying());
    source->Stop();
    engine.Step(1.0f / 60);  // the engine's teardown then disables the source with no device around
}

}  // namespace
