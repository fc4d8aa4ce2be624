#include "game/util/LocalizedText.h"

#include "game/util/LocalizationManager.h"
#include "game/util/LocalizationTable.h"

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
    if (!text) text = GetComponent<engine::Text>();
    if (text)
        if (LocalizationManager* manager = LocalizationManager::existing())
            text->text = manager->GetLocalizedValue(key);
}

void LocalizedText::SetKey(std::string newKey) {
    key = std::move(newKey);
    if (!text) text = GetComponent<engine::Text>();
    LanguageHasChanged();
}

std::string LocalizedText::ValueOf(const std::string& key) {
    if (const LocalizationManager* manager = LocalizationManager::existing())
        return manager->GetLocalizedValue(key);
    return LocalizationTable::GetLocalizedValue({}, key);
}

void LocalizedText::OnDestroy() {
    if (LocalizationManager* manager = LocalizationManager::existing())
        manager->OnLanguageChange.Remove(handler);
}

}  // namespace game
