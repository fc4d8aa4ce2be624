/*
 * Hangs a name and a health bar over the boss this component sits on. Start builds the bar under
 * the ArrowPanel object, outside the boss's own hierarchy, with a ScreenFollower that tracks the
 * boss's transform. LateUpdate then hides, refills or destroys it. Because the bar is not a child
 * of the boss, OnDestroy has to remove it too. Both later methods test bar_ first, since Start may
 * have left it empty.
 */
#include "game/ui/game/BossHealthBar.h"

#include <algorithm>

#include "engine/core/Engine.h"

#include "game/gameplay/Enemy.h"
#include "game/ui/framework/UiBuild.h"
#include "game/ui/game/ArrowPanel.h"
#include "game/ui/game/BossEntrance.h"
#include "game/ui/game/ScreenFollower.h"
#include "game/util/LocalizedText.h"

namespace game {

void BossHealthBar::Start() {
    const Enemy* boss = gameObject().GetComponent<Enemy>();
    ArrowPanel* markers = engine::FindObjectOfType<ArrowPanel>();
    if (!boss || !markers) return;
    // The node is 332 by 46 and the fill 320 by 34, so a 6-unit rim of the dark back shows on each
    // side.
    engine::GameObject* bar =
        ui::Node("BossBar", &markers->gameObject(), {0, 0}, {0, 0}, {0, 0}, {kWidth + 12, kHeight + 12});
    auto* follow = bar->AddComponent<ScreenFollower>();
    follow->target = &transform();
    follow->worldOffset = {0, kAbove, 0};
    ui::Picture("Back", bar, {0, 0}, {kWidth + 12, kHeight + 12}, "panel", ui::kDim);
    engine::GameObject* fill = ui::Node("Fill", bar, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kWidth, kHeight});
    fill_ = ui::FilledImage(fill, ui::kDanger);
    fill_->SetFillAmount(1);
    ui::Localize(ui::Label("Name", bar, {0, kHeight + 16}, {kWidth * 2, 60}, "", 44, ui::kGold),
                 LocalizedText::NameKey(boss->eData.enemyName));
    bar_ = bar;
}

void BossHealthBar::LateUpdate() {
    const Enemy* boss = gameObject().GetComponent<Enemy>();
    if (!bar_ || !boss) return;
    if (boss->died) {
        engine::GameObject::Destroy(bar_.Get());
        return;
    }
    // The entrance's banner already names the boss, over the spot where the bar would stand.
    const BossEntrance* entrance = gameObject().GetComponent<BossEntrance>();
    const bool shown = !(entrance && entrance->Showing());
    if (bar_->IsActiveSelf() != shown) bar_->SetActive(shown);
    // A maximum of 0 or less would make the division below meaningless, so the fill keeps its last
    // amount.
    if (!fill_ || boss->eData.health <= 0) return;
    // Casting before dividing keeps the fraction: 150 of 600 gives 0.25, and a last hit that takes
    // health to -20 is clamped to 0.
    const float left = std::clamp(
        static_cast<float>(boss->currentHealth) / static_cast<float>(boss->eData.health), 0.0f, 1.0f);
    if (left != fill_->fillAmount()) fill_->SetFillAmount(left);
}

void BossHealthBar::OnDestroy() {
    if (bar_) engine::GameObject::Destroy(bar_.Get());
}

}  // namespace game
