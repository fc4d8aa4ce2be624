// The window build's sound device over SDL's dummy driver (no speakers needed): channel use, the
// music stream, and voices ending.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/sdl/SdlMixerBackend.h"

namespace {

using engine::AudioClip;
using engine::SdlMixerBackend;

class SdlMixerBackendTest : public ::testing::Test {
protected:
    // SDL reads SDL_AUDIODRIVER when audio is initialised, so the variable has to be set before
    // Open. A fatal failure in SetUp keeps the test body from running, which is why the tests use
    // the backend without checking it.
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        backend = SdlMixerBackend::Open(error);
        ASSERT_TRUE(backend) << error;
    }
    static std::shared_ptr<AudioClip> Tone(const char* name, double seconds) {
        // A 440 Hz sine (6.28318 is two pi) at 0.3 of full scale.
        return AudioClip::Synthesize(name, seconds,
                                     [](double t) { return 0.3f * std::sin(6.28318 * 440 * t); });
    }
    std::unique_ptr<SdlMixerBackend> backend;
};

TEST_F(SdlMixerBackendTest, AFifthEffectTakesTheOldestChannel) {
    auto clip = Tone("long", 5);
    engine::VoiceId voices[5];
    for (auto& v : voices)
        v = backend->Start(clip, {});
    for (int i = 1; i < 5; ++i)
        EXPECT_TRUE(backend->IsAlive(voices[i])) << i;
    EXPECT_FALSE(backend->IsAlive(voices[0])) << "the oldest gave its channel up";
    // Voices 0 to 3 fill channels 0 to 3, so the fifth can only get channel 0 by ending voice 0.
    EXPECT_EQ(backend->ChannelOf(voices[4]), 0);
    // Voice 1 is now the oldest. It must survive the next start, because a free channel is used
    // before a playing voice is ended.
    backend->Stop(voices[2]);
    const engine::VoiceId sixth = backend->Start(clip, {});
    EXPECT_EQ(backend->ChannelOf(sixth), 2) << "a stopped voice frees its channel";
    EXPECT_TRUE(backend->IsAlive(voices[1]));
}

TEST_F(SdlMixerBackendTest, ALoopingVoiceIsTheMusicStreamAndFollowsPauseAndSeek) {
    auto music = Tone("music", 2), other = Tone("music2", 2);
    const engine::VoiceId first = backend->Start(music, {.loop = true});
    EXPECT_EQ(backend->MusicVoice(), first);
    EXPECT_EQ(backend->ChannelOf(first), -1);
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    const double played = backend->GetPosition(first);
    EXPECT_GT(played, 0.05) << "the stream advances in real time";
    backend->SetPaused(first, true);
    const double held = backend->GetPosition(first);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_NEAR(backend->GetPosition(first), held, 0.03) << "paused music holds its place";
    // The seek happens while paused, so the position cannot run on before it is read back; that
    // allows the tight 1e-6.
    backend->SetPosition(first, 1.5);
    EXPECT_NEAR(backend->GetPosition(first), 1.5, 1e-6);

    const engine::VoiceId second = backend->Start(other, {.loop = true});
    EXPECT_FALSE(backend->IsAlive(first)) << "one music stream: the new track ends the old";
    EXPECT_TRUE(backend->IsAlive(second));
}

TEST_F(SdlMixerBackendTest, AShortEffectEndsAndIsForgotten) {
    const engine::VoiceId click = backend->Start(Tone("click", 0.05), {});
    ASSERT_TRUE(backend->IsAlive(click));
    // Waits at most 50 x 20 ms, one second, for a 0.05 s clip, and leaves as soon as the voice has
    // ended.
    for (int i = 0; i < 50 && backend->IsAlive(click); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        backend->Update(0.02f);
    }
    EXPECT_FALSE(backend->IsAlive(click));
    EXPECT_EQ(backend->Start(nullptr, {}), 0u);
}

}  // namespace
