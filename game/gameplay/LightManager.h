// Lights a level with one of its lighting setups, chosen at random by weight before the first frame, and
// gives the vision cones' shared material the smoothness that suits that light.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/graphics/Material.h"

namespace game {

/// One lighting setup a level may have.
struct LightData {
    std::string light;               ///< template path of the setup ("Lights/Dusk")
    int rate = 1;                    ///< weight
    float enemyVisionSmooth = 0.5f;  ///< the cones' "_Glossiness" under this light
};

class LightManager : public engine::Component {
public:
    std::vector<LightData> lightData;
    std::shared_ptr<engine::Material> enemyVision;  ///< shared by every vision cone of the level
    int totalRate = 0;

    /// Draws a in [0, totalRate) and walks the entries, taking the first whose weight exceeds what is
    /// left of a. The chosen entry's smoothness goes to the cones' material; with no choice (all weights 0)
    /// the first setup is returned as it is.
    std::string GetRandomLight();
    /// The walk of GetRandomLight for a drawn `a`.
    std::string PickLight(int a);

protected:
    void Start() override;
};

}  // namespace game
