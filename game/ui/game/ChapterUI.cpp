/*
 * Fills the stage bar from the player's progress and animates it in and out. SetupStage hides the
 * bar, sets its width, texts and marks, then calls Show, which grows it and starts the blink on
 * the current mark. Hide shrinks it and switches it off when that tween ends. The blink has its
 * own tween id, so it can be stopped apart from the scaling, and each widget is optional.
 */
#include "game/ui/game/ChapterUI.h"

#include "engine/core/TransformTweens.h"
#include "engine/ui/GraphicTweens.h"
#include "game/core/DataManager.h"
#include "game/gameplay/OnGameManager.h"
#include "game/util/LocalizedText.h"

namespace game {

void ChapterUI::DisableUI() {
    if (contentStage) contentStage->gameObject().SetActive(false);
}

void ChapterUI::SetupStage() {
    DisableUI();
    const OnGameManager* session = OnGameManager::Existing();
    const int levels = session ? static_cast<int>(session->listLevelTemplates.size()) : 0;
    // Ten levels give 10 * 40 + 100 = 500 units; with no session the count is 0 and only the 100
    // units of padding remain.
    if (contentStage) contentStage->sizeDelta.x = static_cast<float>(levels) * kMarkPitch + kBarPadding;
    const OnGameData& progress = DataManager::Progress();
    // Stages count from 0 in the progress data and from 1 on screen.
    if (txtStage) LocalizedText::Show(*txtStage, "STAGE_N", {std::to_string(progress.CurrentStage + 1)});
    if (imgBoss && !sprtBosses.empty())
        imgBoss->sprite = sprtBosses[static_cast<size_t>(progress.CurrentStage) % sprtBosses.size()];
    // Marks past the stage's level count are switched off. With 5 levels and the current one at
    // index 2, marks 0 and 1 are won, 2 is current, 3 and 4 are ahead. Assigning the whole colour
    // also restores full opacity to a mark the blink had left half faded.
    for (int i = 0; i < static_cast<int>(images.size()); ++i) {
        if (!images[i]) continue;
        engine::Image& mark = *images[i];
        mark.gameObject().SetActive(i < levels);
        mark.color = i < progress.CurrentLevelOnStage    ? kWon
                     : i == progress.CurrentLevelOnStage ? kCurrent
                                                         : kAhead;
    }
    Show();
}

void ChapterUI::Show() {
    if (!contentStage) return;
    // Scaled to zero before it is switched on, so the bar does not flash at full size before
    // growing.
    contentStage->transform().SetLocalScale(engine::Vec3::Zero());
    contentStage->gameObject().SetActive(true);
    engine::DOScale(contentStage->transform(), engine::Vec3::One(), 1);
    const int current = DataManager::Progress().CurrentLevelOnStage;
    if (current >= 0 && current < static_cast<int>(images.size()) && images[current])
        DoFadeSprite(*images[current]);
}

void ChapterUI::DoFadeSprite(engine::Image& imgTarget) {
    imgTarget.color.a = 1;
    auto& tweens = engine::Engine::Get().Tweens();
    // Stops the blink in progress, so two chains never fade marks at the same time.
    tweens.Kill(kBlinkId);
    const engine::Ref<engine::Image> img = &imgTarget;
    const engine::Ref<ChapterUI> self = this;
    // One second out, one second in, then the method calls itself again from the callback. Both
    // Refs are tested because the mark or the bar may be destroyed between two fades, which ends
    // the loop.
    engine::DOFade(imgTarget, 0, 1).SetId(kBlinkId).OnComplete([img, self] {
        if (!img) return;
        engine::DOFade(*img, 1, 1).SetId(kBlinkId).OnComplete([img, self] {
            if (img && self) self->DoFadeSprite(*img);
        });
    });
}

void ChapterUI::Hide() {
    if (!contentStage) return;
    // The callback keeps a Ref to the bar alone, so it needs nothing from this object when the
    // shrink ends.
    const engine::Ref<engine::RectTransform> content = contentStage;
    // A tap within the growing second: the shrink alone decides the scale from now on.
    engine::Engine::Get().Tweens().KillTarget(&contentStage->transform());
    // Hidden however the shrink ends: an enemy's death stops every tween of the game.
    engine::DOScale(contentStage->transform(), engine::Vec3::Zero(), 2).OnKill([content] {
        if (content) content->gameObject().SetActive(false);
    });
}

}  // namespace game
