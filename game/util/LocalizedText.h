// Shows the text of its key in the current language, and follows language changes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Text.h"

namespace game {

class LocalizedText : public engine::Component {
public:
    /// Empty: the label keeps the text it is given (one already in the player's language).
    std::string key;
    /// What fills the key's "{0}", "{1}"... (a count, a price, a day number), in every language.
    std::vector<std::string> args;

    void LanguageHasChanged();
    /// Shows `newKey` from now on, filled with `newArgs` (a label whose text follows the game's state: a
    /// switch's ON and OFF, "DAY {0}"). The translation places the values, so word order may differ.
    void SetKey(std::string newKey, std::vector<std::string> newArgs = {});
    /// The text of `key` in the current language with its "{n}" filled by `args[n]`, for a text composed
    /// in code (before the texts load, the key with blanks for its underscores).
    static std::string ValueOf(const std::string& key, const std::vector<std::string>& args = {});
    /// Shows `key` filled with `args` on `label`, giving it a LocalizedText when it has none yet.
    static void Show(engine::Text& label, std::string key, std::vector<std::string> args = {});
    /// `pattern` with every "{n}" replaced by `args[n]`; a mark without its value stays as it is.
    static std::string Fill(std::string_view pattern, const std::vector<std::string>& args);
    /// The key of a name that comes from a data file ("Coin Bag" -> "NAME_COIN_BAG"): the data keeps
    /// its names (they also label analytics), the table says them in each language.
    static std::string NameKey(std::string_view name);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Text> text;
    int handler = 0;
};

}  // namespace game
