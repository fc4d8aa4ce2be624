// Owns the sound device for the running engine and advances it once per frame, after the frame's game
// code (in the render phase), by the unscaled frame time: sounds keep playing while the game is paused
// by time scale 0.
#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"

namespace engine {

class AudioSystem : public EngineSystem {
public:
    /// Registers with the running engine; without a backend, the headless one is used. One at a time.
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// The live audio system, or nullptr (sources are then silent and report nothing playing).
    static AudioSystem* Current();

    AudioBackend& backend() { return *backend_; }

    void Render() override;

private:
    std::unique_ptr<AudioBackend> backend_;
};

}  // namespace engine
