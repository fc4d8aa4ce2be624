#include "engine/audio/AudioSystem.h"

#include <cassert>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// The running engine's audio system.
struct CurrentAudioSystem {
    AudioSystem* system = nullptr;
};
}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : EngineSystem(PhaseBit(SystemPhase::LateUpdate), kOrder),
      backend_(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()) {
    Engine& engine = Engine::Get();
    AudioSystem*& current = engine.State<CurrentAudioSystem>().system;
    assert(!current && "one AudioSystem at a time");
    current = this;
    engine.AddSystem(this);
}

AudioSystem::~AudioSystem() {
    if (Engine* engine = this->engine()) {
        AudioSystem*& current = engine->State<CurrentAudioSystem>().system;
        if (current == this) current = nullptr;
    }
}

AudioSystem* AudioSystem::Current() {
    return Engine::Exists() ? Engine::Get().State<CurrentAudioSystem>().system : nullptr;
}

void AudioSystem::Run(SystemPhase) {
    backend_->Update(Time::unscaledDeltaTime());
}

}  // namespace engine
