/*
 * Runs a clock and, once it passes the wait, redraws the arrow on every update until the clock is
 * reset. Each redraw projects the enemy and the player onto the canvas and works out the arrow's
 * place and turn from the vector between them.
 */
#include "game/ui/game/ArrowPanel.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/GameSession.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/PlayerController.h"
#include "game/ui/framework/UiBuild.h"

namespace game {
namespace {

constexpr float kPlayerMiddle = 0.9f;  // metres over the player's feet the arrow circles

}  // namespace

void ArrowPanel::DeactiveDirectionArrow(int arrowTimer) {
    if (directionArrow) directionArrow->SetActive(false);
    // The value is a starting point, not a delay: 0 leaves the full five seconds to wait, 3 leaves
    // two.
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
    const PlayerController* player = PlayerController::existing();
    // Only the arrow is hidden here; the clock runs on, so the arrow returns as soon as the
    // conditions hold again.
    if (!enemy || !player || !GameSession::IsPlaying() || !camera || !directionArrow || !testArror) {
        if (directionArrow) directionArrow->SetActive(false);
        return;
    }
    const engine::Canvas* canvas = testArror->GetCanvas();
    // Screen to canvas at any window shape: the canvas converts the screen point itself.
    const auto onCanvas = [&](engine::Vec3 world) {
        const engine::Vec3 screen = camera->WorldToScreenPoint(world);
        return canvas ? canvas->ScreenToCanvas({screen.x, screen.y}) : engine::Vec2{screen.x, screen.y};
    };
    // With both anchors at the corner, the anchored position takes the converted canvas point as
    // it is.
    testArror->anchorMin = testArror->anchorMax = {0, 0};
    testArror->SetAnchoredPosition(onCanvas(enemy->transform().GetPosition()));

    const engine::Vec2 hero = onCanvas(player->transform().GetPosition() + engine::Vec3{0, kPlayerMiddle, 0});
    // Reads the marker's position back, so the marker must be placed first.
    const engine::Vec2 d = ui::CanvasPointOf(testArror->gameObject()) - hero;
    const float distance = d.Length();
    // The limit is 190 + 90 = 280, which also keeps a zero distance out of the division below.
    directionArrow->SetActive(distance >= kNoArrowWithin);
    if (distance < kNoArrowWithin) return;
    auto* arrow = directionArrow->GetComponent<engine::RectTransform>();
    // Scales the vector to the orbit's radius: for d = (300, 400) the distance is 500, and the
    // arrow lies at hero + (114, 152).
    if (arrow) ui::PlaceAtCanvasPoint(*arrow, hero + d * (kOrbitRadius / distance));
    // The arrow's up axis, turned by a about z, is (-sin a, cos a).
    directionArrow->transform().SetLocalEulerAngles({0, 0, std::atan2(-d.x, d.y) * engine::kRad2Deg});
}

}  // namespace game
