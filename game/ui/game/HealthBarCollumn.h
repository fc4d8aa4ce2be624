// The player's health as a row of equal segments, one per health point; the player controller builds it
// when the player is set up and shows its health after damage, healing and revival.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/IHealthBarCollumn.h"

namespace game {

enum class HEALTH_BAR_CULLUMN_TYPE { HEALTH = 0, ARMOR = 1 };

class HealthBarCollumn : public engine::Component, public IHealthBarCollumn {
public:
    /// Canvas units between two segment centres, and the height of the background.
    static constexpr float kPitch = 40;
    /// Centre of the first segment from the background's left edge.
    static constexpr float kFirstCentre = 25;
    /// Background width beyond the segments.
    static constexpr float kPadding = 10;

    engine::Vec2 FIXED_WIDTH_HEIGHT_COL{32, 32};  ///< size of one segment
    engine::Ref<engine::RectTransform> backgroundRect;
    std::string colSprite;  ///< picture of one segment
    engine::Color colColor = engine::Color::White();
    HEALTH_BAR_CULLUMN_TYPE healthBarCollumnType = HEALTH_BAR_CULLUMN_TYPE::HEALTH;
    std::vector<engine::Ref<engine::GameObject>> listColImage;

    /// Builds `maxHealth` segments named "1", "2", ..., the first `currentHealth` shown.
    void Init(int maxHealth, int currentHealth) override;
    /// Segment i (from 0) is shown exactly when i < currentHealth.
    void SetHealth(int currentHealth) override;
};

}  // namespace game
