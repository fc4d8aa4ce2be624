// Shows the text of its key in the current language, and follows language changes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Text.h"

namespace game {

class LocalizedText : public engine::Component {
public:
    std::string key;

    void LanguageHasChanged();
    /// Shows `newKey` from now on (a label whose text follows the game's state: a switch's ON and OFF),
    /// its "{0}", "{1}"... filled with `args` in every language, so that a translation may put a count or
    /// a name where its grammar wants it ("STAGE {0}").
    void SetKey(std::string newKey, std::vector<std::string> args = {});
    /// The text of `key` in the current language, its placeholders filled with `args` (before the texts
    /// load, the key with blanks for its underscores).
    static std::string ValueOf(const std::string& key, const std::vector<std::string>& args = {});
    /// `key` on `text` from now on: its LocalizedText's SetKey, the component added when it has none.
    static void Show(engine::Text& text, std::string key, std::vector<std::string> args = {});
    /// The key of a name that comes from a data file, its display form in every language: "NAME_" and
    /// the name in capitals with a "_" for every blank or sign ("Coin Bag" -> "NAME_COIN_BAG").
    static std::string NameKey(std::string_view dataName);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Text> text;
    std::vector<std::string> args_;
    int handler = 0;
};

}  // namespace game
