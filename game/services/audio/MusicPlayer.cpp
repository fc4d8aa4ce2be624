/*
 * Drives one audio source and keeps two facts beside it: whether the game wants the track, and the
 * volume to return to. Plain play and pause update the wish, which the settings switch consults
 * before resuming. The smooth variants run as coroutines, one at a time, that move the source's
 * volume frame by frame around those plain calls.
 */
#include "game/services/audio/MusicPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "game/core/DataManager.h"

namespace game {
namespace {
bool MusicOn() {
    return DataManager::instance()->globalData.setting.isMusicOn;
}
}  // namespace

void MusicPlayer::PlayMusic() {
    wanted_ = true;
    if (audioSource && MusicOn()) audioSource->Play();
}

void MusicPlayer::PauseMusic() {
    wanted_ = false;
    if (audioSource) audioSource->Pause();
}

void MusicPlayer::MusicSwitched() {
    if (!audioSource) return;
    // Pauses the source directly, because PauseMusic would clear wanted_ and leave nothing to
    // resume when music is switched back on.
    if (!MusicOn())
        audioSource->Pause();
    else if (wanted_)
        audioSource->Play();
}

void MusicPlayer::SetVolume(float volume) {
    if (audioSource) audioSource->SetVolume(volume);
    currVolume = volume;
}

float MusicPlayer::GetVolume() const {
    return audioSource ? audioSource->volume() : 0.0f;
}

void MusicPlayer::SetPosition(float position, bool andStop) {
    if (!audioSource) return;
    audioSource->SetTime(position);
    andStop ? audioSource->Pause() : audioSource->Play();
}

float MusicPlayer::GetPosition() const {
    return audioSource ? static_cast<float>(audioSource->time()) : 0.0f;
}

void MusicPlayer::SetSpeed(float speed) {
    if (audioSource) audioSource->SetPitch(std::min(speed, 3.0f));
}

bool MusicPlayer::IsPlaying() const {
    return audioSource && audioSource->isPlaying();
}

void MusicPlayer::StartFade(engine::Routine fade) {
    // Two fades running together would overwrite each other's volume, so the old one stops first.
    StopCoroutine(fade_);
    fade_ = StartCoroutine(std::move(fade));
}

void MusicPlayer::SmoothPause(float sec, bool resetPosition) {
    StartFade(FadeOut(sec, resetPosition));
}

void MusicPlayer::SmoothPlay(float sec) {
    StartFade(FadeIn(sec));
}

engine::Routine MusicPlayer::Lerp(float from, float to, float sec) {
    // The step is fixed on the first frame, as the fade was designed against a steady frame rate.
    // A fade started before the first frame has no frame time yet: assume a 60 Hz frame.
    const float frame =
        engine::Time::unscaledDeltaTime() > 0 ? engine::Time::unscaledDeltaTime() : 1.0f / 60.0f;
    const float step = frame / sec;
    for (float t = 0; t < 1;) {
        t += step;
        // Only the source is written, so currVolume keeps its level if the fade is cut short. With
        // sec 0.5 and a 1/60 s frame the step is 1/30, about 30 frames; the clamp makes the last
        // land exactly on the target.
        if (audioSource) audioSource->SetVolume(std::lerp(from, to, std::min(t, 1.0f)));
        co_await engine::WaitForNextFrame{};
    }
}

engine::Routine MusicPlayer::FadeOut(float sec, bool resetPosition) {
    if (sec > 0) co_await Lerp(currVolume, 0, sec);
    PauseMusic();
    SetVolume(0);
    if (resetPosition && audioSource) audioSource->SetTime(0);
}

engine::Routine MusicPlayer::FadeIn(float sec) {
    PlayMusic();
    if (!MusicOn()) {
        if (audioSource) audioSource->SetVolume(0);
        co_return;
    }
    // A finished fade-out leaves currVolume at 0, which would keep this fade-in silent, so near
    // zero becomes 1; a stored 0.4 stays 0.4.
    const float to = std::abs(currVolume) < 1e-4f ? 1.0f : currVolume;
    if (sec > 0 && to > 0) co_await Lerp(0, to, sec);
    SetVolume(to);
}

}  // namespace game
