// Plays a short effect on its object in game time: grows from one scale to another (easing out), fades
// the materials it was given from one opacity to another and drifts; then holds its last pose, or goes
// from view once it has faded out. The effect's own template removes it later.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/graphics/Material.h"

namespace game {

class Pulse : public engine::Component {
public:
    float duration = 0.3f;  ///< seconds
    float startScale = 1, endScale = 1;
    float startAlpha = 1, endAlpha = 0;
    engine::Vec3 drift;  ///< metres per second, in its parent's space (a heal's crosses rise)
    /// Materials whose opacity follows the effect (each the effect's own).
    std::vector<std::shared_ptr<engine::Material>> materials;

protected:
    void Start() override;
    void Update() override;

private:
    void Apply(float t);
    float time_ = 0;
    engine::Vec3 baseScale_, basePosition_;
    std::vector<float> baseAlphas_;
};

}  // namespace game
