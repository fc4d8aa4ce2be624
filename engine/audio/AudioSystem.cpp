/*
 * Gives the running engine one audio device and moves it on each frame. Construction publishes the
 * instance and registers it as a system, Current() looks it up, and destruction withdraws it.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/core/SystemInstance.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Time.h"

namespace engine {
// A null backend is replaced here, so backend() can dereference backend_ without a check.
AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : EngineSystem(PhaseBit(SystemPhase::LateUpdate), kOrder),
      backend_(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()) {
    Engine& engine = Engine::Get();
    SystemInstance<AudioSystem>::Set(engine, this);
    engine.AddSystem(this);
}

AudioSystem::~AudioSystem() {
    SystemInstance<AudioSystem>::Clear(engine(), this);
}

AudioSystem* AudioSystem::Current() {
    return SystemInstance<AudioSystem>::Get();
}

void AudioSystem::Run(SystemPhase) {
    backend_->Update(Time::unscaledDeltaTime());
}

}  // namespace engine
