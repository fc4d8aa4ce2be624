// The game heard as a player hears it: the window build plays a short run into SDL's disk audio driver
// (a file instead of speakers), and the file is listened to. The music must carry a bass line and a
// steady beat; with the music off, a kill must sound as the kill's own burst; with both switched off in
// the settings, nothing at all may reach the device, whatever happens in the level.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/core/GlobalData.h"
#include "game/scenes/SoundBank.h"
#include "render/DisplayRequired.h"

namespace {

constexpr int kDeviceRate = 44100;  // what the window build opens the device at, 16-bit stereo

/// The device's output as mono samples in -1..1.
std::vector<float> ReadDeviceFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<float> mono;
    int16_t frame[2];
    while (in.read(reinterpret_cast<char*>(frame), sizeof frame))
        mono.push_back(static_cast<float>(frame[0] + frame[1]) / 65536.0f);
    return mono;
}

/// Two one-pole low-passes in a row.
std::vector<float> LowPass(const std::vector<float>& in, int rate, double cutoff) {
    const auto a = static_cast<float>(1 - std::exp(-6.283185307 * cutoff / rate));
    std::vector<float> out(in.size());
    float y1 = 0, y2 = 0;
    for (size_t i = 0; i < in.size(); ++i) {
        y1 += a * (in[i] - y1);
        y2 += a * (y1 - y2);
        out[i] = y2;
    }
    return out;
}

/// Three one-pole high-passes in a row: two octaves down, a sound keeps a sixty-fourth of its level.
std::vector<float> HighPass(std::vector<float> s, int rate, double cutoff) {
    const auto a = static_cast<float>(1 / (1 + 6.283185307 * cutoff / rate));
    for (int pass = 0; pass < 3; ++pass) {
        float x1 = 0, y = 0;
        for (float& v : s) {
            y = a * (y + v - x1);
            x1 = v;
            v = y;
        }
    }
    return s;
}

std::vector<float> Decimate(const std::vector<float>& in, size_t factor) {
    std::vector<float> out;
    for (size_t i = 0; i < in.size(); i += factor)
        out.push_back(in[i]);
    return out;
}

double Energy(const std::vector<float>& s) {
    double e = 0;
    for (float v : s)
        e += static_cast<double>(v) * v;
    return e;
}

/// The sounding part: from the first to the last sample that is not silent.
std::vector<float> Sounding(const std::vector<float>& s) {
    auto loud = [](float v) { return std::abs(v) > 1e-3f; };
    const auto first = std::find_if(s.begin(), s.end(), loud);
    const auto last = std::find_if(s.rbegin(), s.rend(), loud).base();
    return first < last ? std::vector<float>(first, last) : std::vector<float>{};
}

/// The period (seconds) between 0.4 and 1 s at which the beat's ticks repeat most strongly: the rises of
/// the loudness above 5 kHz, where the hats tick alone (the bass line's own rhythm and the chords lie
/// below), every 10 ms, correlated with themselves.
double BeatPeriod(const std::vector<float>& music) {
    constexpr size_t kHop = kDeviceRate / 100;
    const std::vector<float> s = HighPass(music, kDeviceRate, 5000);
    std::vector<double> onset;
    double last = 0;
    for (size_t i = 0; i + kHop <= s.size(); i += kHop) {
        double e = 0;
        for (size_t k = i; k < i + kHop; ++k)
            e += static_cast<double>(s[k]) * s[k];
        onset.push_back(std::max(0.0, e - last));
        last = e;
    }
    size_t best = 0;
    double bestScore = -1;
    for (size_t lag = 40; lag <= 100 && lag < onset.size(); ++lag) {
        double score = 0;
        for (size_t i = 0; i + lag < onset.size(); ++i)
            score += onset[i] * onset[i + lag];
        score /= static_cast<double>(onset.size() - lag);
        if (score > bestScore) bestScore = score, best = lag;
    }
    return static_cast<double>(best) * kHop / kDeviceRate;
}

/// How closely the recording, anywhere, follows the clip below 300 Hz (1: exactly, up to loudness):
/// the best normalised correlation of the two, both low-passed and brought to one low rate.
double BestMatch(const std::vector<float>& recording, const engine::AudioClip& clip) {
    constexpr int kRate = kDeviceRate / 16;
    const std::vector<float> r = Decimate(LowPass(recording, kDeviceRate, 300), 16);
    const std::vector<float> t = Decimate(LowPass(clip.samples(), clip.frequency(), 300),
                                          static_cast<size_t>(clip.frequency() / kRate));
    if (t.empty() || r.size() < t.size()) return 0;
    const double te = Energy(t);
    std::vector<double> prefix(r.size() + 1);
    for (size_t i = 0; i < r.size(); ++i)
        prefix[i + 1] = prefix[i] + static_cast<double>(r[i]) * r[i];
    double best = 0;
    for (size_t lag = 0; lag + t.size() <= r.size(); ++lag) {
        const double re = prefix[lag + t.size()] - prefix[lag];
        if (re <= 1e-12) continue;
        double dot = 0;
        for (size_t k = 0; k < t.size(); ++k)
            dot += static_cast<double>(r[lag + k]) * t[k];
        best = std::max(best, dot / std::sqrt(re * te));
    }
    return best;
}

class GameSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("game-sound-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "data");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    /// Plays `arguments` in the window with the settings given, the device writing to a file; returns
    /// how the game ended (3: no display) and leaves the device's output in `heard`.
    int Play(bool musicOn, bool soundOn, const std::string& arguments) {
        game::GlobalData settings;
        settings.setting.isMusicOn = musicOn;
        settings.setting.isSoundOn = soundOn;
        EXPECT_TRUE(settings.Save(dir_ / "data"));
        const std::filesystem::path file = dir_ / "device.raw";
        std::string game = std::string(GAME_EXECUTABLE) + " --data-dir " + (dir_ / "data").string() + " " +
                           arguments + " >" + (dir_ / "out.txt").string() + " 2>&1";
        if (!std::getenv("DISPLAY")) game = rendertest::UnderVirtualDisplay(game);
        const std::string command = "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + file.string() + " " + game;
        const int status = std::system(command.c_str());
        heard = ReadDeviceFile(file);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::filesystem::path dir_;
    std::vector<float> heard;
};

#define PLAY_OR_SKIP(musicOn, soundOn, arguments)                                                     \
    do {                                                                                              \
        if (!rendertest::WindowsCanShow()) SKIP_WITHOUT_DISPLAY(rendertest::kNoDisplayToRenderUnder); \
        const int code = Play(musicOn, soundOn, arguments);                                           \
        if (code == 3) SKIP_WITHOUT_DISPLAY("the game found no display to open its window on");       \
        ASSERT_EQ(code, 0) << "the game failed; its output is in " << (dir_ / "out.txt");             \
    } while (0)

TEST_F(GameSoundTest, TheMusicHasABassLineAndASteadyBeat) {
    // The level waits for its first tap: only the music sounds.
    PLAY_OR_SKIP(true, false, "--seconds 8");
    const std::vector<float> music = Sounding(heard);
    ASSERT_GT(music.size(), static_cast<size_t>(4 * kDeviceRate)) << "at least four seconds of music";
    const double bass = Energy(LowPass(music, kDeviceRate, 150)) / Energy(music);
    EXPECT_GT(bass, 0.2) << "the share of the music's energy below 150 Hz";
    EXPECT_NEAR(BeatPeriod(music), 60.0 / 96, 0.02) << "a beat at the loop's 96 a minute";
}

TEST_F(GameSoundTest, AKillSoundsAsTheKillsBurst) {
    // The bot's first kill comes about five seconds into the first level.
    PLAY_OR_SKIP(false, true, "--level 0:0 --autoplay --frames 400");
    ASSERT_FALSE(Sounding(heard).empty()) << "the level's effects";
    const game::SoundBank bank = game::SoundBank::Compose();
    const auto& kill = *bank.effects[static_cast<size_t>(game::SoundManager::Effect::Kill)];
    EXPECT_GT(BestMatch(heard, kill), 0.9);
}

TEST_F(GameSoundTest, WithMusicAndSoundOffNothingReachesTheDevice) {
    // The same run: steps, taps, a kill, the win.
    PLAY_OR_SKIP(false, false, "--level 0:0 --autoplay --frames 400");
    ASSERT_FALSE(heard.empty()) << "the device wrote its file";
    EXPECT_TRUE(Sounding(heard).empty());
}

}  // namespace
