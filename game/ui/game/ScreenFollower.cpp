/*
 * Projects a world point to the screen every frame and moves the interface element there; when the
 * target, camera or rectangle is missing, the element stays where it was.
 */
#include "game/ui/game/ScreenFollower.h"

#include "engine/graphics/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

void ScreenFollower::LateUpdate() {
    const engine::Camera* camera = engine::Camera::main();
    auto* rect = gameObject().GetComponent<engine::RectTransform>();
    if (!target || !camera || !rect) return;
    const engine::Vec3 screen = camera->WorldToScreenPoint(target->GetPosition() + worldOffset);
    if (screen.z <= 0) return;  // behind the camera: x and y mean nothing
    const engine::Canvas* canvas = rect->GetCanvas();
    // With both anchors at the corner, the anchored position counts from there and can take the
    // canvas point unchanged.
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->SetAnchoredPosition(canvas ? canvas->ScreenToCanvas({screen.x, screen.y})
                                     : engine::Vec2{screen.x, screen.y});
}

}  // namespace game
