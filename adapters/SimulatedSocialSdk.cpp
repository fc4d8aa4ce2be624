/*
 * Settles the outcome of Init before its callback is queued or called. The callback comes after a
 * failure too, so callers must ask IsInitialized().
 */
#include "adapters/SimulatedSocialSdk.h"

#include "engine/core/Engine.h"

namespace game {

void SimulatedSocialSdk::Init(std::function<void()> onInitComplete, HideAppCallback /*onHideApp*/) {
    ++initCount_;
    initialized_ = !failInit_;
    if (!onInitComplete) return;
    if (simulation_)
        simulation_->After(kInitSeconds, std::move(onInitComplete));
    else if (engine::Engine::Exists())
        engine::Engine::Get().MainThread().Post(std::move(onInitComplete));
    else
        onInitComplete();
}

}  // namespace game
