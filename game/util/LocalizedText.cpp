/*
 * Keeps a label's text in step with the language. Start subscribes to the manager's event and
 * draws once; later events and SetKey both end in LanguageHasChanged, which looks up the key and
 * passes the result through Fill. ValueOf does the same lookup without a label.
 */
#include "game/util/LocalizedText.h"

#include <algorithm>
#include <cctype>

#include "game/util/LocalizationManager.h"
#include "game/util/LocalizationTable.h"

namespace game {

void LocalizedText::Start() {
    text = GetComponent<engine::Text>();
    // Translations run longer than the texts a layout was drawn for: let them spill rather than vanish.
    if (text && !text->bestFit) text->verticalOverflow = engine::VerticalWrapMode::Overflow;
    if (LocalizationManager* manager = LocalizationManager::existing()) {
        handler = manager->OnLanguageChange.Add([this] { LanguageHasChanged(); });
        // The table may have loaded before this label started, so waiting for the event alone
        // could leave it unfilled.
        LanguageHasChanged();
    }
}

void LocalizedText::LanguageHasChanged() {
    if (!text) text = GetComponent<engine::Text>();
    if (text && !key.empty())
        if (LocalizationManager* manager = LocalizationManager::existing())
            text->text = Fill(manager->GetLocalizedValue(key), args);
}

void LocalizedText::SetKey(std::string newKey, std::vector<std::string> newArgs) {
    key = std::move(newKey);
    args = std::move(newArgs);
    if (!text) text = GetComponent<engine::Text>();
    LanguageHasChanged();
}

std::string LocalizedText::ValueOf(const std::string& key, const std::vector<std::string>& args) {
    if (const LocalizationManager* manager = LocalizationManager::existing())
        return Fill(manager->GetLocalizedValue(key), args);
    // An empty dictionary leaves just the fallback spelling of the key.
    return Fill(LocalizationTable::GetLocalizedValue({}, key), args);
}

void LocalizedText::Show(engine::Text& label, std::string key, std::vector<std::string> args) {
    auto* localized = label.GetComponent<LocalizedText>();
    if (!localized) localized = label.gameObject().AddComponent<LocalizedText>();
    localized->SetKey(std::move(key), std::move(args));
}

// "DAY {0}" with "7": the braces are at 4 and 6, the index is 0, and the result is "DAY 7". Values
// are appended and not scanned again, so braces inside them stay.
std::string LocalizedText::Fill(std::string_view pattern, const std::vector<std::string>& args) {
    std::string filled;
    filled.reserve(pattern.size());
    size_t at = 0;
    while (at < pattern.size()) {
        const size_t open = pattern.find('{', at);
        const size_t close = open == std::string_view::npos ? open : pattern.find('}', open);
        if (close == std::string_view::npos) break;
        filled.append(pattern.substr(at, open - at));
        const std::string_view mark = pattern.substr(open + 1, close - open - 1);
        size_t index = 0;
        // One to three digits count as an index; "{}", "{name}" and "{1000}" are copied unchanged.
        bool number = !mark.empty() && mark.size() < 4;
        for (const char c : mark) {
            number = number && std::isdigit(static_cast<unsigned char>(c));
            // For a non-digit this value is meaningless, but number is then false and it goes
            // unused.
            index = index * 10 + static_cast<size_t>(c - '0');
        }
        if (number && index < args.size())
            filled += args[index];
        else
            filled.append(pattern.substr(open, close - open + 1));
        at = close + 1;
    }
    // The text after the last complete mark, including an unclosed "{".
    filled.append(pattern.substr(std::min(at, pattern.size())));
    return filled;
}

// "A-B" and "A B" both give "NAME_A_B", so names that differ just in punctuation share a key.
std::string LocalizedText::NameKey(std::string_view name) {
    std::string key = "NAME_";
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        key += std::isalnum(u) ? static_cast<char>(std::toupper(u)) : '_';
    }
    return key;
}

// The handler captures this component, so it must not outlive it.
void LocalizedText::OnDestroy() {
    if (LocalizationManager* manager = LocalizationManager::existing())
        manager->OnLanguageChange.Remove(handler);
}

}  // namespace game
