#include "game/visuals/FallOnDeath.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/graphics/MeshRenderer.h"

namespace game {

namespace {
constexpr float kOnTheFloor = 0.05f;  // metres
}

void FallOnDeath::Start() {
    engine::Transform* body = figure.Get();
    if (!body) return;
    for (int i = 0; i < body->GetChildCount(); ++i) {
        engine::Transform* part = body->GetChild(i);
        // A see-through patch low on the floor (a ring, a shadow), not a solid part standing on it.
        const auto* look = part->gameObject().GetComponent<engine::MeshRenderer>();
        if (look && look->material && look->material->transparent && part->GetLocalPosition().y < kOnTheFloor)
            floorParts_.push_back({part, part->GetLocalPosition(), part->GetLocalRotation()});
    }
}

void FallOnDeath::LateUpdate() {
    const PlayerController* p = player.Get();
    engine::Transform* body = figure.Get();
    if (!p || !body) return;
    const bool dead = !p->isLive && p->health <= 0;
    // Game time may stand still once the run is lost; the fall still plays out.
    const float was = fallen_;
    fallen_ = dead ? std::min(1.0f, fallen_ + engine::Time::unscaledDeltaTime() / kFallSeconds) : 0;
    if (fallen_ == was) return;
    // Falling gathers speed, as a body does.
    const float eased = fallen_ * fallen_;
    const engine::Quat tipped = engine::Quat::Euler({kLyingAngle * eased, 0, 0});
    body->SetLocalRotation(tipped);
    const engine::Quat back = tipped.Inverse();
    for (const FloorPart& floor : floorParts_)
        if (engine::Transform* part = floor.part.Get()) {
            part->SetLocalPosition(back.Rotate(floor.position));
            part->SetLocalRotation(back * floor.rotation);
        }
}

}  // namespace game
