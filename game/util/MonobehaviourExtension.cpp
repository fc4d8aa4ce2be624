/*
 * Delays an action with a coroutine run by the host component.
 */
#include "game/util/MonobehaviourExtension.h"

namespace game {
namespace {
// Parameters are taken by value because the coroutine outlives the call that started it.
engine::Routine WaitThen(float time, std::function<void()> action) {
    co_await engine::WaitForSeconds{time};
    action();
}
}  // namespace

engine::RoutineHandle MonobehaviourExtension::ActionWaitForSeconds(engine::Component* host, float time,
                                                                   std::function<void()> action) {
    // Without a host the action never runs.
    if (!host) return {};
    return host->StartCoroutine(WaitThen(time, std::move(action)));
}

}  // namespace game
