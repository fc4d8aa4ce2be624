#include "game/util/LocalizedText.h"

#include "game/util/LocalizationManager.h"

namespace game {

void LocalizedText::Start() {
    text = GetComponent<engine::Text>();
    // Translations run longer than the texts a layout was drawn for: let them spill rather than vanish.
    if (text && !text->bestFit) text->verticalOverflow = engine::VerticalWrapMode::Overflow;
    if (LocalizationManager* manager = LocalizationManager::existing()) {
        handler = manager->OnLanguageChange.Add([this] { LanguageHasChanged(); });
        LanguageHasChanged();
    }
}

void LocalizedText::LanguageHasChanged() {
    if (text)
        if (LocalizationManager* manager = LocalizationManager::existing())
            text->text = manager->GetLocalizedValue(key);
}

void LocalizedText::OnDestroy() {
    if (LocalizationManager* manager = LocalizationManager::existing())
        manager->OnLanguageChange.Remove(handler);
}

}  // namespace game
