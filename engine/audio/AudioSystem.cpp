#include "engine/audio/AudioSystem.h"

#include <cassert>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
AudioSystem* g_current = nullptr;
}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()) {
    assert(!g_current && "one AudioSystem at a time");
    g_current = this;
    Engine::Get().AddSystem(this);
}

AudioSystem::~AudioSystem() {
    if (Engine::Exists()) Engine::Get().RemoveSystem(this);
    if (g_current == this) g_current = nullptr;
}

AudioSystem* AudioSystem::Current() {
    return g_current;
}

void AudioSystem::Render() {
    backend_->Update(Time::unscaledDeltaTime());
}

}  // namespace engine
