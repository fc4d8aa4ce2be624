/*
 * Each late pass copies what other objects computed into interface nodes and keeps no state of its
 * own. Each section is skipped when a reference it needs is unset; the bars and the joystick also
 * need the root canvas to convert screen pixels.
 */
#include "app/render_cones/DemoHud.h"

#include <cmath>
#include <cstdio>

#include "app/render_cones/PlayerMover.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"

namespace cones {

using engine::Vec2;

void DemoHud::LateUpdate() {
    if (readout && stats) {
        char line[96];
        std::snprintf(line, sizeof line, "%d draw calls  %.2f ms  %d of %d meshes", stats->drawCalls,
                      stats->cpuMilliseconds, stats->worldItems - stats->culledItems, stats->worldItems);
        readout->text = line;
    }
    const engine::Canvas* canvas = engine::Canvas::RootOf(gameObject());
    const engine::Camera* camera = engine::Camera::main();
    if (canvas && camera)
        for (const Bar& bar : bars) {
            if (!bar.over || !bar.node) continue;
            const engine::Vec3 s =
                camera->WorldToScreenPoint(bar.over->GetPosition() + engine::Vec3{0, 1.7f, 0});
            // A point behind the camera still projects onto the screen, mirrored, so only a
            // positive depth shows the bar.
            bar.node->gameObject().SetActive(s.z > 0);
            bar.node->SetAnchoredPosition(canvas->ScreenToCanvas({s.x, s.y}));
        }
    for (size_t i = 0; i < cooldowns.size(); ++i)
        if (cooldowns[i]) {
            // Slot 0 sweeps in 3 s and slot 1 in 5 s; starting at 0.35, slot 0 first wraps to
            // empty at 1.95 s.
            const double period = 3.0 + 2.0 * static_cast<double>(i);
            cooldowns[i]->SetFillAmount(
                static_cast<float>(std::fmod(engine::Time::time() / period + 0.35, 1.0)));
        }
    if (joystick && knob && canvas) {
        const bool held = engine::Input::GetMouseButton(0);
        joystick->gameObject().SetActive(held);
        if (held && player) {
            joystick->SetAnchoredPosition(canvas->ScreenToCanvas(player->pressPoint()));
            knob->SetAnchoredPosition(player->stick() * (joystick->sizeDelta.x * 0.32f));
        }
    }
}

}  // namespace cones
