/*
 * Moves a button relative to wherever it stands, so each Lower needs exactly one Raise.
 */
#include "game/ui/framework/EntranceSlide.h"

#include "engine/core/TransformTweens.h"

namespace game {

void EntranceSlide::Lower(engine::GameObject& button) {
    button.SetActive(false);
    engine::Transform& t = button.transform();
    t.SetLocalPosition(t.GetLocalPosition() - engine::Vec3{0, kDrop, 0});
}

engine::TweenHandle EntranceSlide::Raise(engine::GameObject& button, float seconds) {
    button.SetActive(true);
    engine::Transform& t = button.transform();
    // The target is read now: a button placed at -170 waits at -180 and ends at -170.
    return engine::DOLocalMoveY(t, t.GetLocalPosition().y + kDrop, seconds);
}

}  // namespace game
