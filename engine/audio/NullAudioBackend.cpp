/*
 * Simulates playback as plain bookkeeping in voices_, keyed by id. Start adds an entry, the
 * setters change it if it still exists, and Update moves each unpaused voice and erases those that
 * ran out. A voice is alive exactly as long as it has an entry, so calls on an ended id are
 * ignored.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

namespace engine {

VoiceId NullAudioBackend::Start(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) {
    if (!clip) return 0;
    Voice v;
    v.clip = std::move(clip);
    v.volume = params.volume;
    v.pitch = params.pitch;
    v.loop = params.loop;
    v.position = std::clamp(params.start, 0.0, v.clip->length());
    const VoiceId id = next_++;
    if (next_ == 0) next_ = 1;
    voices_[id] = std::move(v);
    // Counts up only; Stop and Update leave it alone.
    ++started_;
    return id;
}

void NullAudioBackend::Stop(VoiceId voice) {
    voices_.erase(voice);
}

void NullAudioBackend::SetPaused(VoiceId voice, bool paused) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

void NullAudioBackend::SetPitch(VoiceId voice, float pitch) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.pitch = pitch;
}

void NullAudioBackend::SetLoop(VoiceId voice, bool loop) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.loop = loop;
}

void NullAudioBackend::SetPosition(VoiceId voice, double seconds) {
    if (auto it = voices_.find(voice); it != voices_.end())
        it->second.position = std::clamp(seconds, 0.0, it->second.clip->length());
}

double NullAudioBackend::GetPosition(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0 : it->second.position;
}

bool NullAudioBackend::IsAlive(VoiceId voice) const {
    return voices_.contains(voice);
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const {
    auto it = voices_.find(voice);
    // Points into the map: valid until this voice is stopped or ends, whatever happens to other
    // voices.
    return it == voices_.end() ? nullptr : &it->second;
}

std::vector<VoiceId> NullAudioBackend::LiveVoices() const {
    std::vector<VoiceId> ids;
    // The map is sorted by id and ids count up, which gives oldest first until the counter wraps.
    for (const auto& [id, v] : voices_)
        ids.push_back(id);
    return ids;
}

void NullAudioBackend::Update(float dt) {
    // Frame times arrive as floats; a little slack keeps 60 frames of 1/60 s from falling short of 1 s.
    constexpr double kSlack = 1e-6;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        const double length = v.clip->length();
        if (v.paused) {
            ++it;
            continue;
        }
        // A pitch of 2 over 0.5 s moves 1 s; a negative pitch moves backwards.
        v.position += static_cast<double>(dt) * v.pitch;
        bool ended = false;
        if (v.loop) {
            if (length > 0) {
                // With length 2, 2.25 wraps to 0.25. Backwards, fmod keeps the sign: -0.25 stays
                // -0.25 and the next line makes it 1.75.
                v.position = std::fmod(v.position, length);
                if (v.position < 0) v.position += length;
            } else {
                // fmod by a zero length would give NaN, so an empty looping clip rests at 0.
                v.position = 0;
            }
        } else {
            // Played backwards, a voice ends once it passes the start.
            ended = v.position >= length - kSlack || v.position < 0;
        }
        it = ended ? voices_.erase(it) : std::next(it);
    }
}

}  // namespace engine
