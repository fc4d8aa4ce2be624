#include "game/util/LocalizedText.h"

#include "game/util/LocalizationManager.h"
#include "game/util/LocalizationTable.h"

namespace game {
namespace {

/// Every "{i}" of `pattern` replaced by args[i], in one pass, so that an argument holding braces stays as
/// it is; a placeholder without its argument stays too, where a tester sees it.
std::string Filled(const std::string& pattern, const std::vector<std::string>& args) {
    if (args.empty()) return pattern;
    std::string out;
    out.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size();) {
        if (pattern[i] == '{') {
            const size_t close = pattern.find('}', i + 1);
            size_t index = 0;
            bool digits = close != std::string::npos && close > i + 1;
            for (size_t k = i + 1; digits && k < close; ++k) {
                digits = pattern[k] >= '0' && pattern[k] <= '9';
                index = index * 10 + static_cast<size_t>(pattern[k] - '0');
            }
            if (digits && index < args.size()) {
                out += args[index];
                i = close + 1;
                continue;
            }
        }
        out += pattern[i++];
    }
    return out;
}

}  // namespace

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
            text->text = Filled(manager->GetLocalizedValue(key), args_);
}

void LocalizedText::SetKey(std::string newKey, std::vector<std::string> args) {
    key = std::move(newKey);
    args_ = std::move(args);
    if (!text) text = GetComponent<engine::Text>();
    LanguageHasChanged();
}

std::string LocalizedText::ValueOf(const std::string& key, const std::vector<std::string>& args) {
    if (const LocalizationManager* manager = LocalizationManager::existing())
        return Filled(manager->GetLocalizedValue(key), args);
    return Filled(LocalizationTable::GetLocalizedValue({}, key), args);
}

void LocalizedText::Show(engine::Text& text, std::string key, std::vector<std::string> args) {
    auto* localized = text.gameObject().GetComponent<LocalizedText>();
    if (!localized) localized = text.gameObject().AddComponent<LocalizedText>();
    localized->SetKey(std::move(key), std::move(args));
}

std::string LocalizedText::NameKey(std::string_view dataName) {
    std::string out = "NAME_";
    for (const char c : dataName) {
        const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        out += !letterOrDigit ? '_' : (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return out;
}

void LocalizedText::OnDestroy() {
    if (LocalizationManager* manager = LocalizationManager::existing())
        manager->OnLanguageChange.Remove(handler);
}

}  // namespace game
