#include "game/ui/game/BossEntrance.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/gameplay/Enemy.h"
#include "game/gameplay/GameSession.h"
#include "game/gameplay/PlayerFollow.h"
#include "game/ui/framework/UiBuild.h"
#include "game/ui/game/ArrowPanel.h"
#include "game/util/LocalizedText.h"

namespace game {

void BossEntrance::Begin() {
    begun_ = true;
    const Enemy* boss = gameObject().GetComponent<Enemy>();
    PlayerFollow* follow = engine::FindObjectOfType<PlayerFollow>();
    ArrowPanel* markers = engine::FindObjectOfType<ArrowPanel>();
    if (!boss || !follow || !markers) return;
    follow_ = follow;
    hero_ = follow->PlayerTransform;
    // The camera centres what it follows low on the screen, under "TAP TO PLAY"; it follows a point
    // nearer to itself than the boss, so that the boss stands higher, in sight.
    engine::Vec3 toCamera{follow->_cameraOffset.x, 0, follow->_cameraOffset.z};
    if (toCamera.Length() > 0.01f) toCamera = toCamera.Normalized() * kViewShift;
    engine::GameObject* view = engine::GameObject::Create("BossEntranceView");
    view->transform().SetPosition(transform().GetPosition() + toCamera);
    view_ = view;
    follow->PlayerTransform = &view->transform();
    left_ = kHold;

    // Under the stage bar, over the boss the camera now looks at and clear of "TAP TO PLAY" below it.
    engine::GameObject* banner =
        ui::Node("BossBanner", &markers->gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -560}, {1080, 220});
    ui::Picture("Band", banner, {0, 0}, {1080, 220}, "", {0.05f, 0.02f, 0.04f, 0.72f});
    ui::Picture("EdgeTop", banner, {0, 106}, {1080, 8}, "", ui::kDanger);
    ui::Picture("EdgeBottom", banner, {0, -106}, {1080, 8}, "", ui::kDanger);
    ui::Localize(ui::Label("Boss", banner, {0, 58}, {1000, 64}, "", 50, ui::kDanger), "BOSS");
    ui::Localize(ui::Label("Name", banner, {0, -26}, {1040, 120}, "", 96, ui::kGold),
                 LocalizedText::NameKey(boss->eData.enemyName));
    banner_ = banner;
}

void BossEntrance::Update() {
    const GAME_STATE state = GameSession::State();
    // The level is placed before the session prepares it; once play has begun there is nothing to show.
    if (!begun_) {
        if (state == GAME_STATE::GAME_PREPARE)
            Begin();
        else if (state == GAME_STATE::GAME_PLAY)
            begun_ = true;
        return;
    }
    if (!follow_) return;
    left_ -= engine::Time::deltaTime();
    if (left_ <= 0 || state != GAME_STATE::GAME_PREPARE) End();
}

bool BossEntrance::Showing() const {
    return static_cast<bool>(follow_);
}

void BossEntrance::End() {
    // The follower eases back from the boss to the hero by itself.
    if (follow_) follow_->PlayerTransform = hero_;
    follow_ = nullptr;
    if (banner_) engine::GameObject::Destroy(banner_.Get());
    banner_ = nullptr;
    if (view_) engine::GameObject::Destroy(view_.Get());
    view_ = nullptr;
}

}  // namespace game
