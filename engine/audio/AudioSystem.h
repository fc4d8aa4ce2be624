// Owns the sound device for the running engine and advances it once per frame in the late-update phase,
// after the frame's game code, by the unscaled frame time: sounds keep playing while the game is paused
// by time scale 0.
#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"

namespace engine {

class AudioSystem : public EngineSystem {
public:
    /// Late in the late-update phase: every sound the frame started or stopped is known by then.
    static constexpr int kOrder = 100;

    /// Registers with the running engine; without a backend, the headless one is used. One per engine.
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr);
    ~AudioSystem() override;

    /// The running engine's audio system, or nullptr (sources are then silent and report nothing playing).
    static AudioSystem* Current();

    AudioBackend& backend() { return *backend_; }

    /// Advances the device by Time::unscaledDeltaTime().
    void Run(SystemPhase phase) override;

private:
    std::unique_ptr<AudioBackend> backend_;
};

}  // namespace engine
