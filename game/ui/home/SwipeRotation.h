// Turns the turntable's figure under a drag: the farther the finger is held from where it pressed, the
// faster the figure turns, for as long as it is held.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerEvents.h"

namespace game {

class SwipeRotation : public engine::Component, public engine::PointerReceiver {
public:
    engine::Vec3 mouseReference;  ///< pointer position at the press, pixels
    engine::Ref<engine::Transform> target;  ///< what turns
    float speed = 0.01f;  ///< degrees per pixel of offset per frame

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void OnDrag(const engine::PointerEvent& e) override;

protected:
    void Update() override;

private:
    bool dragging_ = false;
    engine::Vec3 pointer_;
};

}  // namespace game
