/*
 * Spreads one-shot effects over a ring of audio sources, so that a new effect need not share a
 * source with the one just started. The sound setting is read at each request, and channel numbers
 * from callers are range-checked before use.
 */
#include "game/services/audio/SoundManager.h"

#include "game/core/DataManager.h"
#include "game/util/MonobehaviourExtension.h"

namespace game {

void SoundManager::PlaySingleSound(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!DataManager::instance()->globalData.setting.isSoundOn) return;
    if (engine::AudioSource* source = chanels[channel].Get())
        if (clip) source->PlayOneShot(clip, 1.0f);
    // The turn passes on even when the clip or the source is missing; after channel 3 comes (3 +
    // 1) % 4 = 0.
    channel = (channel + 1) % kChannels;
}

void SoundManager::PlayExplosion() {
    if (cooldownExplosion) return;
    PlaySingleSound(explosionClip);
    // The one-second window opens even if sound is off and nothing was heard.
    cooldownExplosion = true;
    MonobehaviourExtension::ActionWaitForSeconds(this, 1.0f, [this] { cooldownExplosion = false; });
}

void SoundManager::Stop(int c) {
    if (c >= 0 && c < kChannels && chanels[c]) chanels[c]->Stop();
}

void SoundManager::SoundSwitched() {
    if (DataManager::instance()->globalData.setting.isSoundOn) return;
    for (int c = 0; c < kChannels; ++c)
        Stop(c);
}

bool SoundManager::IsPlaying(int c) const {
    return c >= 0 && c < kChannels && chanels[c] && chanels[c]->isPlaying();
}

void SoundManager::Pause() {
    for (auto& source : chanels)
        if (source) source->Pause();
}

void SoundManager::Resume() {
    for (auto& source : chanels)
        if (source) source->UnPause();
}

}  // namespace game
