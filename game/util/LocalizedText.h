// Shows the text of its key in the current language, and follows language changes.
#pragma once

#include <string>

#include "engine/ui/Text.h"

namespace game {

class LocalizedText : public engine::Component {
public:
    std::string key;

    void LanguageHasChanged();
    /// Shows `newKey` from now on (a label whose text follows the game's state: a switch's ON and OFF).
    void SetKey(std::string newKey);
    /// The text of `key` in the current language, for a text composed of several (before the texts load,
    /// the key with blanks for its underscores).
    static std::string ValueOf(const std::string& key);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Text> text;
    int handler = 0;
};

}  // namespace game
