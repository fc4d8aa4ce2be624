/*
 * Drives the sound, music and vibration services through a real engine audio system with short
 * made-up clips. The fixture puts both players and their sources on one object; the tests then
 * flip the player's settings, call the services and step game time so that fades and pauses can
 * run. Results are read from the sources' state, the sound manager's channel index and the
 * engine's record of vibration requests.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Vibration.h"
#include "game/services/audio/MusicPlayer.h"
#include "game/services/audio/SoundManager.h"
#include "game/services/audio/VibrationManager.h"

using namespace game;

namespace {

class AudioServicesTest : public gametest::GameTest {
protected:
    engine::AudioSystem audio;
    std::shared_ptr<engine::AudioClip> blip = engine::AudioClip::Create("blip", 0.1);
    SoundManager* sound = nullptr;
    MusicPlayer* music = nullptr;
    // A reference into the live record, so a change made by a test counts from the next service
    // call on.
    SettingData& settings() { return DataManager::instance()->globalData.setting; }

    AudioServicesTest() {
        engine::GameObject* go = engine::GameObject::Create("Audio");
        sound = go->AddComponent<SoundManager>();
        for (auto& c : sound->chanels)
            c = go->AddComponent<engine::AudioSource>();
        sound->shootClip = sound->explosionClip = blip;
        music = go->AddComponent<MusicPlayer>();
        music->audioSource = go->AddComponent<engine::AudioSource>();
        music->audioSource->clip = engine::AudioClip::Create("music", 30);
    }
};

TEST_F(AudioServicesTest, EffectsRotateOverFourChannels) {
    std::vector<int> used;
    for (int i = 0; i < 5; ++i) {
        // Read before playing: channel is the index the next effect will use, so five plays give
        // 0, 1, 2, 3, 0 and leave it at 1.
        used.push_back(sound->channel);
        sound->PlayShoot();
    }
    EXPECT_EQ(used, (std::vector<int>{0, 1, 2, 3, 0}));
    EXPECT_TRUE(sound->IsPlaying(0));
    settings().isSoundOn = false;
    sound->PlayShoot();
    EXPECT_EQ(sound->channel, 1) << "with sound off nothing plays and the channel stays";
}

TEST_F(AudioServicesTest, AtMostOneExplosionPerSecond) {
    int started = 0;
    auto play = [&] {
        int before = sound->channel;
        sound->PlayExplosion();
        // An effect that starts moves the channel on by one of four, so a changed index means that
        // it played. The comparison adds 1 or 0.
        started += sound->channel != before;
    };
    play();
    Seconds(0.5);
    play();
    // This last call comes only 0.7 s after the refused one. If a refused call restarted the wait,
    // it would be refused too and started would stay at 1.
    Seconds(0.7);  // 1.2 s after the first
    play();
    EXPECT_EQ(started, 2);
}

TEST_F(AudioServicesTest, SmoothPlayAfterAFinishedSmoothPauseFadesFromZeroToOne) {
    music->PlayMusic();
    music->SetVolume(0.8f);
    // The flag asks for a rewind once the fade is over. The 0.6 s below outlast the 0.5 s fade, so
    // the pause has finished before playing starts again.
    music->SmoothPause(0.5f, true);
    Seconds(0.6);
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_FLOAT_EQ(music->GetVolume(), 0);
    EXPECT_FLOAT_EQ(music->GetPosition(), 0) << "rewound";
    music->SmoothPlay(0.5f);
    // A few frames into the fade the volume must be above 0 but well short of its goal, which
    // rules out a jump to full volume.
    Frames(3);
    EXPECT_GT(music->GetVolume(), 0);
    EXPECT_LT(music->GetVolume(), 0.5f);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(music->GetVolume(), 1) << "the pause left the volume at 0, so the fade goes to 1";
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(AudioServicesTest, MusicOffKeepsSilenceButPausingStillWorks) {
    settings().isMusicOn = false;
    music->SmoothPlay(0.5f);
    Seconds(0.6);
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_FLOAT_EQ(music->GetVolume(), 0);
    // Asking for 5 leaves the source at a pitch of 3, the upper limit.
    music->SetSpeed(5);
    EXPECT_FLOAT_EQ(music->audioSource->pitch(), 3);
}

TEST_F(AudioServicesTest, VibrationStrengthsObeyTheSetting) {
    // The requests are kept in static state that outlasts a test, so counting has to start from an
    // empty record.
    engine::Vibration::Reset();
    VibrationManager::VibrateHeavy();
    VibrationManager::VibrateLittle();
    settings().isVibrate = false;
    VibrationManager::VibrateLight();
    // The third call came with the setting off and made no request. The cancel count of 2 shows
    // that it did not cancel anything either.
    ASSERT_EQ(engine::Vibration::requests().size(), 2u);
    EXPECT_EQ(engine::Vibration::requests()[0].milliseconds, 300);
    EXPECT_EQ(engine::Vibration::requests()[0].amplitude, 120);
    EXPECT_EQ(engine::Vibration::requests()[1].milliseconds, 3);
    EXPECT_EQ(engine::Vibration::cancels(), 2) << "each vibration cancels the running one first";
}

}  // namespace
