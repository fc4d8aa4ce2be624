/*
 * Counts time since the last reset and, once past the wait, aims the arrow anew every frame. Each
 * aim puts a marker where the enemy appears on the canvas, then turns the arrow along the line
 * from itself to the marker.
 */
#include "game/ui/game/ArrowPanel.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/gameplay/GameSession.h"
#include "game/gameplay/LevelController.h"
#include "game/ui/framework/UiBuild.h"

namespace game {

void ArrowPanel::DeactiveDirectionArrow(int arrowTimer) {
    if (directionArrow) directionArrow->SetActive(false);
    // Starting at 0 gives a wait of five seconds; a negative start adds its size to the wait.
    timeArrow = static_cast<float>(arrowTimer);
}

void ArrowPanel::Update() {
    timeArrow += engine::Time::deltaTime();
    if (timeArrow > kWaitSeconds) DrawDirectionArrow();
}

void ArrowPanel::DrawDirectionArrow() {
    const LevelController* level = LevelController::Existing();
    engine::GameObject* enemy = level ? level->GetClosestEnemy() : nullptr;
    const engine::Camera* camera = engine::Camera::main();
    if (!enemy || !GameSession::IsPlaying() || !camera || !directionArrow || !testArror) {
        // The clock keeps running here, so the arrow returns on the first frame in which the
        // conditions hold again.
        if (directionArrow) directionArrow->SetActive(false);
        return;
    }
    directionArrow->SetActive(true);
    const engine::Vec3 screen = camera->WorldToScreenPoint(enemy->transform().GetPosition());
    // The marker lands on the enemy at any window shape: the canvas converts the screen point itself.
    const engine::Canvas* canvas = testArror->GetCanvas();
    const engine::Vec2 onCanvas =
        canvas ? canvas->ScreenToCanvas({screen.x, screen.y}) : engine::Vec2{screen.x, screen.y};
    testArror->anchorMin = testArror->anchorMax = {0, 0};
    testArror->SetAnchoredPosition(onCanvas);

    const engine::Vec2 from = ui::CanvasPointOf(*directionArrow);
    const engine::Vec2 to = ui::CanvasPointOf(testArror->gameObject());
    const engine::Vec2 d = to - from;
    // Without a direction to point in, the arrow keeps its last angle.
    if (d.x == 0 && d.y == 0) return;
    // The arrow's up axis, turned by a about z, is (-sin a, cos a).
    directionArrow->transform().SetLocalEulerAngles({0, 0, std::atan2(-d.x, d.y) * engine::kRad2Deg});
}

}  // namespace game
