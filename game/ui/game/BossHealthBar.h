// A boss's name and health over its head: built on the world markers' layer when the boss's level starts,
// its bar emptying hit by hit, gone with the boss.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace game {

class BossHealthBar : public engine::Component {
public:
    /// Canvas units: the bar's width and height.
    static constexpr float kWidth = 320, kHeight = 34;
    /// How far over the boss's feet the bar stands, metres: clear of the tallest boss's head.
    static constexpr float kAbove = 3.4f;

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::GameObject> bar_;
    engine::Ref<engine::Image> fill_;
};

}  // namespace game
