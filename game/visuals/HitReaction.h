// How a character shows that a blow landed: its figure flashes white for a moment each time its health
// drops, and when the drop kills it a burst of shards goes off where it stood. It watches the health
// rather than being told, so that every way of being hurt (a bullet, a blade, a boss's fan) shows alike.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"

namespace game {

class HitReaction : public engine::Component {
public:
    static constexpr float kFlashSeconds = 0.1f;

    /// The character's health now.
    std::function<int()> health;
    /// The node whose solid parts flash (the figure, not its shadow or its effects).
    engine::Ref<engine::GameObject> figure;
    /// A death sets off the burst.
    bool burstOnKill = true;

protected:
    void LateUpdate() override;

private:
    void Flash();
    void EndFlash();
    void Burst() const;

    bool sampled_ = false;
    int last_ = 0;
    float flashLeft_ = 0;
    std::shared_ptr<engine::Material> white_;
    std::vector<std::pair<engine::Ref<engine::MeshRenderer>, std::shared_ptr<engine::Material>>> flashed_;
};

}  // namespace game
