/*
 * Forwards sound calls to whichever backend plays now, translating the ids that sources hold into
 * that backend's own through inner_. Start makes the outer id, the setters and getters look it up
 * with Inner, and Stop or Update drops it. Adopt swaps the backend beneath live voices by
 * rewriting the inner ids, so a source's id stays valid across the change.
 */
#include "engine/audio/LateDeviceBackend.h"

#include <iterator>

namespace engine {

void LateDeviceBackend::Adopt(std::unique_ptr<AudioBackend> device) {
    if (settled_) return;
    settled_ = true;
    if (!device) return;
    for (auto it = inner_.begin(); it != inner_.end();) {
        const NullAudioBackend::Voice* voice = headless_.Find(it->second);
        const VoiceId moved =
            voice ? device->Start(voice->clip, {voice->volume, voice->pitch, voice->loop, voice->position})
                  : 0;
        if (moved == 0) {
            // A voice that the headless backend no longer has, or that the device refuses, is
            // forgotten; its outer id then reads as not alive.
            it = inner_.erase(it);
            continue;
        }
        // voice points into headless_, so its state must be read before the Stop below erases it
        // there.
        if (voice->paused) device->SetPaused(moved, true);
        headless_.Stop(it->second);
        it->second = moved;
        ++it;
    }
    // Playing() switches to the device only now, when every id left in inner_ belongs to it.
    device_ = std::move(device);
}

VoiceId LateDeviceBackend::Inner(VoiceId voice) const {
    auto it = inner_.find(voice);
    // 0 makes the calls on an unknown or ended voice do nothing.
    return it == inner_.end() ? 0 : it->second;
}

VoiceId LateDeviceBackend::Start(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) {
    const VoiceId inner = Playing().Start(std::move(clip), params);
    if (inner == 0) return 0;
    const VoiceId id = next_++;
    // 0 means no voice, so a counter that wraps skips it.
    if (next_ == 0) next_ = 1;
    inner_[id] = inner;
    return id;
}

void LateDeviceBackend::Stop(VoiceId voice) {
    auto it = inner_.find(voice);
    if (it == inner_.end()) return;
    Playing().Stop(it->second);
    inner_.erase(it);
}

void LateDeviceBackend::SetPaused(VoiceId voice, bool paused) {
    if (const VoiceId v = Inner(voice)) Playing().SetPaused(v, paused);
}

void LateDeviceBackend::SetVolume(VoiceId voice, float volume) {
    if (const VoiceId v = Inner(voice)) Playing().SetVolume(v, volume);
}

void LateDeviceBackend::SetPitch(VoiceId voice, float pitch) {
    if (const VoiceId v = Inner(voice)) Playing().SetPitch(v, pitch);
}

void LateDeviceBackend::SetLoop(VoiceId voice, bool loop) {
    if (const VoiceId v = Inner(voice)) Playing().SetLoop(v, loop);
}

void LateDeviceBackend::SetPosition(VoiceId voice, double seconds) {
    if (const VoiceId v = Inner(voice)) Playing().SetPosition(v, seconds);
}

double LateDeviceBackend::GetPosition(VoiceId voice) const {
    const VoiceId v = Inner(voice);
    return v ? Playing().GetPosition(v) : 0.0;
}

bool LateDeviceBackend::IsAlive(VoiceId voice) const {
    const VoiceId v = Inner(voice);
    return v && Playing().IsAlive(v);
}

void LateDeviceBackend::Update(float unscaledDeltaSeconds) {
    Playing().Update(unscaledDeltaSeconds);
    // Ended voices are forgotten, so the table stays as small as what plays.
    for (auto it = inner_.begin(); it != inner_.end();)
        it = Playing().IsAlive(it->second) ? std::next(it) : inner_.erase(it);
}

}  // namespace engine
