#include <gtest/gtest.h>

#include "engine/audio/LateDeviceBackend.h"

using namespace engine;

namespace {

struct LateDeviceTest : ::testing::Test {
    LateDeviceBackend sound;
    std::shared_ptr<AudioClip> music = AudioClip::Create("music", 10.0);
    std::shared_ptr<AudioClip> click = AudioClip::Create("click", 0.1);
};

// What played before the device came goes on playing on it where it had got to, under the same ids.
TEST_F(LateDeviceTest, LiveVoicesMoveToTheDeviceWhereTheyHadGotTo) {
    const VoiceId song = sound.Start(music, {.volume = 0.5f, .loop = true});
    const VoiceId held = sound.Start(music, {});
    sound.SetPaused(held, true);
    const VoiceId ended = sound.Start(click, {});
    sound.Update(0.5f);
    ASSERT_FALSE(sound.IsAlive(ended));

    auto owned = std::make_unique<NullAudioBackend>();
    NullAudioBackend& device = *owned;
    sound.Adopt(std::move(owned));

    ASSERT_EQ(device.LiveVoices().size(), 2u);
    const NullAudioBackend::Voice* moved = device.Find(device.LiveVoices().front());
    EXPECT_EQ(moved->clip, music);
    EXPECT_FLOAT_EQ(moved->volume, 0.5f);
    EXPECT_TRUE(moved->loop);
    EXPECT_DOUBLE_EQ(moved->position, 0.5);
    EXPECT_TRUE(device.Find(device.LiveVoices().back())->paused);

    // The sources' ids reach the moved voices, and new voices start on the device.
    sound.Update(0.25f);
    EXPECT_DOUBLE_EQ(sound.GetPosition(song), 0.75);
    sound.Stop(held);
    const VoiceId next = sound.Start(click, {});
    EXPECT_TRUE(sound.IsAlive(next));
    EXPECT_NE(next, song);
    EXPECT_EQ(device.LiveVoices().size(), 2u);
    EXPECT_EQ(device.StartedCount(), 3);
}

// No device could be opened: the game plays on, silent, with truthful voices.
TEST_F(LateDeviceTest, WithoutADeviceTheHeadlessVoicesPlayOn) {
    const VoiceId song = sound.Start(music, {});
    sound.Adopt(nullptr);
    EXPECT_TRUE(sound.Settled());
    sound.Update(1.0f);
    EXPECT_DOUBLE_EQ(sound.GetPosition(song), 1.0);
    // A device offered later is not taken: the voices stay where they are.
    sound.Adopt(std::make_unique<NullAudioBackend>());
    sound.Update(1.0f);
    EXPECT_DOUBLE_EQ(sound.GetPosition(song), 2.0);
}

}  // namespace
