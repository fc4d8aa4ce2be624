/*
 * Update alternates between resting and sweeping through two flags: `waiting` ends by the clock,
 * while `rotating` ends only when the last turn of Sweep completes. OnEnable resets both and
 * straightens the carrier, so a cone disabled in mid-sweep starts afresh.
 */
#include "game/gameplay/FakeEnemyVision.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/gameplay/YawTween.h"

namespace game {

void FakeEnemyVision::OnEnable() {
    if (target) {
        engine::Engine::Get().Tweens().KillTarget(target.Get());
        target->SetLocalRotation(engine::Quat::Identity());
    }
    waiting = true;
    rotating = false;
    wait_timer = start_time;
}

void FakeEnemyVision::Update() {
    wait_timer += engine::Time::deltaTime();
    if (waiting && wait_timer > wait_time) {
        waiting = false;
        wait_timer = 0;
    }
    // Setting `rotating` before the call keeps later frames from starting a second sweep over the
    // first.
    if (!waiting && !rotating) {
        wait_timer = 0;
        rotating = true;
        Sweep();
    }
    Refresh();
}

void FakeEnemyVision::Sweep() {
    // Without a carrier no turn ever completes, so `rotating` stays true and Sweep is not called
    // again until the next enable.
    if (!target) return;
    engine::Transform& node = *target;
    const float half = idleRotateAngle / 2;
    const float cycle = idleRotateSpeed;
    engine::Ref<FakeEnemyVision> self(this);
    YawTween::Local(node, 0, half, cycle * 0.25f).OnComplete([self, &node, half, cycle] {
        if (!self) return;
        YawTween::Local(node, half, -half, cycle * 0.5f).OnComplete([self, &node, half, cycle] {
            if (!self) return;
            YawTween::Local(node, -half, 0, cycle * 0.25f).OnComplete([self] {
                if (!self) return;
                self->waiting = true;
                self->rotating = false;
                self->wait_timer = 0;
            });
        });
    });
}

}  // namespace game
