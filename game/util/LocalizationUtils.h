// Which language the interface speaks: the stored choice, or the device language.
#pragma once

#include <string>

namespace game {

class LocalizationUtils {
public:
    /// The stored language id when set, otherwise the device's language name (a plain Chinese setting
    /// reports "ChineseSimplified").
    static std::string GetLanguageID();
    static void SetLanguageID(const std::string& id);
};

}  // namespace game
