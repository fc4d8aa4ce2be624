// Reads every text the canvases draw at this moment as a player of one language would, and lists those
// that are not keyed in the text table or that do not fit their box. The box is measured with the
// renderer's own layout and font, so what passes here is what the window shows.
//
// Keyed: an object's LocalizedText names a key the table has, its language's cell is not empty, and the
// text reads as that cell with every "{n}" filled by something. A text with no LocalizedText (or one
// without a key, which leaves its text alone) is keyed when it reads as some cell of the language that
// says a word of its own (a text composed in code from LocalizedText::ValueOf), signs before or after it
// aside ("▶  REVIVE"). A text that says no word needs no key: digits, blanks, punctuation and symbols,
// and the single letters that only mark a number: "x" beside a digit ("x2", "3x") and "K" right after
// one ("12.3K").
//
// Fits: the lines wrapped at the box's width (after best fit) are no wider than the box, and no more
// of them than the box's height holds, though one line always counts as fitting (the layout always
// shows it; a line a little taller than its box still reads).
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/TextLayout.h"
#include "game/util/LocalizationTable.h"

namespace rendertest {

struct TextFinding {
    std::string path;  ///< the text's object from its root, "GamePanel/TopBar/Money"
    std::string text;
    std::string problem;
};

/// A text shown as it stands in every language, and why.
struct UnlocalisedText {
    std::string_view text;
    std::string_view reason;
};

class ScreenTextAudit {
public:
    /// Judges texts against `table` (loaded in the language the game shows); `font` is the renderer's.
    ScreenTextAudit(const game::LocalizationTable& table, engine::FontAtlas& font,
                    std::span<const UnlocalisedText> unlocalised);

    /// Every drawn text (under `root` when given) that is not keyed or does not fit its box.
    std::vector<TextFinding> Walk(const engine::GameObject* root = nullptr);

    /// The rule for texts that need no key (see above).
    static bool SaysNoWord(const std::string& text);

private:
    /// Why the text of `object` is not keyed; empty when it is.
    std::string KeyProblem(const engine::GameObject& object, const std::string& text) const;
    /// Why `text` does not fit `box`; empty when it does.
    std::string FitProblem(const std::string& text, const engine::TextStyle& style, engine::Vec2 box);

    const game::LocalizationTable& table_;
    engine::TextLayout layout_;
    std::span<const UnlocalisedText> unlocalised_;
};

/// The object's names from its root down, joined by "/".
std::string PathOf(const engine::GameObject& object);

/// Whether `text` reads as `pattern` with each "{n}" standing for any text.
bool ReadsAs(const std::string& text, const std::string& pattern);

}  // namespace rendertest
