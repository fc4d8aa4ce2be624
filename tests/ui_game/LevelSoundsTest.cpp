// The game as heard around a level: the music from the moment the level waits for its tap, then at the
// end the music stops under a sting, rising for a win and falling for a loss.
#include "InGameFixture.h"
#include "engine/audio/AudioSystem.h"
#include "game/services/audio/MusicPlayer.h"
#include "support/HeardSounds.h"

namespace ingametest {
namespace {

class LevelSoundsTest : public InGameTest, public ::testing::WithParamInterface<bool> {
protected:
    engine::AudioSystem audio;
    testsupport::HeardSounds heard{static_cast<engine::NullAudioBackend&>(audio.backend())};

    void Listen(double seconds) {
        for (int i = 0; i < seconds * 60; ++i) {
            Frames(1);
            heard.Look();
        }
    }
    static bool MusicPlays() { return game::MusicPlayer::instance()->IsPlaying(); }
};

TEST_P(LevelSoundsTest, TheMusicPlaysUntilTheLevelEndsUnderItsSting) {
    const bool won = GetParam();
    Boot();
    Listen(0.1);
    EXPECT_EQ(heard.Count("music"), 1);
    EXPECT_TRUE(MusicPlays());
    Play();
    won ? WinLevel() : Die();
    Listen(0.1);
    EXPECT_FALSE(MusicPlays());
    EXPECT_EQ(heard.Count("win"), won ? 1 : 0);
    EXPECT_EQ(heard.Count("lose"), won ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(WonAndLost, LevelSoundsTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Won" : "Lost"; });

}  // namespace
}  // namespace ingametest
