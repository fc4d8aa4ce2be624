// Which language the interface speaks: the one chosen for the run, the stored choice, or the platform's.
#pragma once

#include <string>
#include <vector>

namespace game {

class LocalizationUtils {
public:
    /// The language chosen for this run when there is one; otherwise the stored language id when set;
    /// otherwise the platform's language name (a plain Chinese setting reports "ChineseSimplified").
    static std::string GetLanguageID();
    static void SetLanguageID(const std::string& id);
    /// A language for this run only, over the stored choice and the platform's (a tester's pick); empty
    /// clears it. Needs a running engine.
    static void ChooseForRun(const std::string& language);

    /// The languages of a text table (its header cells but the key column's).
    static std::vector<std::string> LanguagesOf(const std::string& csvText);
    /// The language of `languages` that `asked` names, by name in any case or by code ("ru", "ru_RU");
    /// empty when none.
    static std::string Find(const std::vector<std::string>& languages, const std::string& asked);
};

}  // namespace game
