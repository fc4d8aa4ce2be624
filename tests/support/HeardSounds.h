// What reached the headless sound device: every voice that started, by the name of its clip. A test
// looks after each frame, so a sound shorter than a frame would go unnoticed (the game has none).
#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/audio/NullAudioBackend.h"

namespace testsupport {

class HeardSounds {
public:
    explicit HeardSounds(const engine::NullAudioBackend& device) : device_(device) {}

    /// Notes the voices that started since the last look.
    void Look() {
        for (engine::VoiceId id : device_.LiveVoices())
            if (seen_.insert(id).second) ++starts_[device_.Find(id)->clip->name()];
    }
    /// How many times the clip of that name started.
    int Count(const std::string& clip) const {
        const auto it = starts_.find(clip);
        return it == starts_.end() ? 0 : it->second;
    }

private:
    const engine::NullAudioBackend& device_;
    std::set<engine::VoiceId> seen_;
    std::map<std::string, int> starts_;
};

}  // namespace testsupport
