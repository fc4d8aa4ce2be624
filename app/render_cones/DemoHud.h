// The demo's interface, kept up to date each frame: the renderer's counters, a health bar over each
// guard (placed through the camera's world-to-screen projection), the skill cooldowns sweeping, and
// the floating joystick under the finger while it is held.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderStats.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace cones {

class PlayerMover;

class DemoHud : public engine::Component {
public:
    struct Bar {
        engine::Ref<engine::Transform> over;
        engine::Ref<engine::RectTransform> node;
    };
    /// The renderer's last frame, or nullptr (the counters then stay blank).
    const engine::RenderStats* stats = nullptr;
    engine::Ref<engine::Text> readout;
    std::vector<Bar> bars;
    std::vector<engine::Ref<engine::Image>> cooldowns;
    engine::Ref<engine::RectTransform> joystick;
    engine::Ref<engine::RectTransform> knob;
    engine::Ref<PlayerMover> player;

protected:
    void LateUpdate() override;
};

}  // namespace cones
