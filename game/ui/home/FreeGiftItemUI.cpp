/*
 * Fills a gift row from the item it owns and, once a rewarded video pays out, adds one to that
 * item and shows the new count.
 */
#include "game/ui/home/FreeGiftItemUI.h"

#include "engine/core/GameObject.h"
#include "game/services/audio/SoundManager.h"
#include "game/ui/game/RewardedVideo.h"
#include "game/util/LocalizedText.h"

namespace game {

// Takes ownership of `data`, which must not be null; the click and reward handlers do nothing
// until this has run.
void FreeGiftItemUI::Setup(std::unique_ptr<IItem> data) {
    _data = std::move(data);
    if (icon) icon->sprite = _data->GetPreview();
    if (txtName) LocalizedText::Show(*txtName, LocalizedText::NameKey(_data->name));
    if (currentValue) currentValue->text = std::to_string(_data->GetCount());
}

void FreeGiftItemUI::ForceSetSprite(const std::string& sprite) {
    if (icon) icon->sprite = sprite;
}

void FreeGiftItemUI::OnVideoButtonClicked() {
    if (!_data) return;
    if (SoundManager* sound = SoundManager::instance()) sound->PlayGameButton();
    // The row may be gone when the reward arrives, so the callback tests a Ref first.
    const engine::Ref<FreeGiftItemUI> self = this;
    RewardedVideo::Show(kPlacementPrefix + _data->name, [self] {
        if (self) self->OnVideoRewardCompleted();
    });
}

void FreeGiftItemUI::OnVideoRewardCompleted() {
    if (!_data) return;
    _data->Add(
        [this](bool) {
            if (currentValue) currentValue->text = std::to_string(_data->GetCount());
        },
        1);
}

}  // namespace game
