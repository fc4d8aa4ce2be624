/*
 * Sums the weights at start, draws one setup and instantiates it below this object. The sum has to
 * exist before the draw, which takes a random number modulo it.
 */
#include "game/gameplay/LightManager.h"

#include "engine/core/SceneManager.h"
#include "game/core/GameRandom.h"
#include "game/util/DebugHelper.h"

namespace game {

void LightManager::Start() {
    totalRate = 0;
    for (const LightData& d : lightData)
        totalRate += d.rate;
    const std::string light = GetRandomLight();
    if (!light.empty()) engine::Resources::Instantiate(light, &transform());
}

std::string LightManager::GetRandomLight() {
    if (lightData.empty()) return {};
    // Also keeps the modulo below from dividing by zero.
    if (totalRate <= 0) return lightData.front().light;
    return PickLight(static_cast<int>(GameRandom::Next() % static_cast<uint64_t>(totalRate)));
}

std::string LightManager::PickLight(int a) {
    if (lightData.empty()) return {};
    for (const LightData& d : lightData) {
        // With weights 3 and 2 and a = 4: 4 is not below 3, so a becomes 1, which is below 2, and
        // the second setup is taken.
        if (a < d.rate) {
            const auto slash = d.light.find_last_of('/');
            const std::string name = slash == std::string::npos ? d.light : d.light.substr(slash + 1);
            DebugHelper::Error("RandomLight " + std::to_string(a) + " - " + name);
            if (enemyVision) enemyVision->SetFloat("_Glossiness", d.enemyVisionSmooth);
            return d.light;
        }
        a -= d.rate;
    }
    return lightData.front().light;
}
}  // namespace game
