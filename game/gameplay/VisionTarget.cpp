/*
 * Keeps raw pointers to the targets in state fetched from the running engine: Awake appends and
 * OnDestroy erases, so no destroyed target stays in the list.
 */
#include "game/gameplay/VisionTarget.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace game {
namespace {
struct Registry {
    std::vector<VisionTarget*> targets;
};
std::vector<VisionTarget*>& Targets() {
    return engine::Engine::Get().State<Registry>().targets;
}
}  // namespace

const std::vector<VisionTarget*>& VisionTarget::GetAll() {
    return Targets();
}

void VisionTarget::Awake() {
    Targets().push_back(this);
}

void VisionTarget::OnDestroy() {
    std::erase(Targets(), this);
}

}  // namespace game
