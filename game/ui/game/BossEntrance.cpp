#include "game/ui/game/BossEntrance.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/gameplay/Enemy.h"
#include "game/gameplay/GameSession.h"
#include "game/gameplay/PlayerFollow.h"
#include "game/ui/framework/UiBuild.h"
#include "game/ui/game/ArrowPanel.h"

namespace game {

void BossEntrance::Start() {
    const Enemy* boss = gameObject().GetComponent<Enemy>();
    PlayerFollow* follow = engine::FindObjectOfType<PlayerFollow>();
    ArrowPanel* markers = engine::FindObjectOfType<ArrowPanel>();
    if (!boss || !follow || !markers || GameSession::State() != GAME_STATE::GAME_PREPARE) return;
    follow_ = follow;
    hero_ = follow->PlayerTransform;
    follow->PlayerTransform = &transform();
    left_ = kHold;

    // High on the screen, clear of the boss the camera now centres and of "TAP TO PLAY" below it.
    engine::GameObject* banner =
        ui::Node("BossBanner", &markers->gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -430}, {1080, 260});
    ui::Picture("Band", banner, {0, 0}, {1080, 260}, "", {0.05f, 0.02f, 0.04f, 0.72f});
    ui::Picture("EdgeTop", banner, {0, 126}, {1080, 8}, "", ui::kDanger);
    ui::Picture("EdgeBottom", banner, {0, -126}, {1080, 8}, "", ui::kDanger);
    ui::Label("Boss", banner, {0, 62}, {1000, 70}, "BOSS", 56, ui::kDanger);
    std::string name = boss->eData.enemyName;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    ui::Label("Name", banner, {0, -30}, {1040, 130}, name, 104, ui::kGold);
    banner_ = banner;
}

void BossEntrance::Update() {
    if (!follow_) return;
    left_ -= engine::Time::deltaTime();
    if (left_ <= 0 || GameSession::State() != GAME_STATE::GAME_PREPARE) End();
}

void BossEntrance::End() {
    // The follower eases back from the boss to the hero by itself.
    if (follow_) follow_->PlayerTransform = hero_;
    follow_ = nullptr;
    if (banner_) engine::GameObject::Destroy(banner_.Get());
    banner_ = nullptr;
}

}  // namespace game
