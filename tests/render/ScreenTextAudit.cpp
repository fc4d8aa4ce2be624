/*
 * Checks the texts an interface draws, against the localization table and against their own boxes.
 * Walk takes the canvases' draw items and puts each visible text through two tests: KeyProblem
 * asks whether the table accounts for its words, FitProblem whether its lines stay within its
 * rectangle. Both answer with a sentence on what is wrong, or an empty string when nothing is, and
 * Walk turns each non-empty answer into a finding with the object's path. The helpers above them
 * work on UTF-8 code points, so that letters, digits and signs can be told apart in any script,
 * and on table cells cut at their "{n}" marks.
 */
#include "render/ScreenTextAudit.h"

#include <cmath>
#include <cstdint>
#include <sstream>

#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/util/LocalizedText.h"

namespace rendertest {
namespace {

// Decodes UTF-8. The lead byte's high bits give the number of bytes that follow: 0xC3 0xA9 has
// one, so 0xC3 & 0x1F = 3, and 3 << 6 | 0x29 = 0xE9. A byte that leads no sequence is kept as its
// own value, and a sequence cut off by the end of the text yields what was read.
std::vector<uint32_t> CodePoints(const std::string& text) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 0;
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

bool IsDigit(uint32_t c) {
    return c >= '0' && c <= '9';
}

/// Letters of any script; punctuation, symbols, arrows, shapes and the like are not.
bool IsLetter(uint32_t c) {
    if (c < 0x80) return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
    // 0xD7 and 0xF7, the multiplication and division signs, sit in the middle of Latin-1's
    // accented letters and need naming one by one.
    const bool latin1Symbol = c <= 0xBF || c == 0xD7 || c == 0xF7;
    const bool symbolBlock = (c >= 0x2000 && c <= 0x2BFF) || (c >= 0x3000 && c <= 0x303F);
    return !latin1Symbol && !symbolBlock;
}

/// The positions of the "{n}" marks of a table cell: [open, close] pairs.
std::vector<std::pair<size_t, size_t>> Marks(const std::string& pattern) {
    std::vector<std::pair<size_t, size_t>> marks;
    // The search resumes just after the last brace, not after the mark, so "{{0}" still yields the
    // mark at its second brace. "{}" and "{a}" are plain text.
    for (size_t open = pattern.find('{'); open != std::string::npos; open = pattern.find('{', open + 1)) {
        size_t close = open + 1;
        while (close < pattern.size() && IsDigit(static_cast<unsigned char>(pattern[close])))
            ++close;
        if (close > open + 1 && close < pattern.size() && pattern[close] == '}')
            marks.emplace_back(open, close);
    }
    return marks;
}

/// A cell cut at its marks: the texts before, between and after them.
std::vector<std::string> Pieces(const std::string& pattern) {
    // One piece more than there are marks, empty ones included: "{0}/{1}" gives "", "/" and "".
    // ReadsAs counts on this to know where a text must start and end.
    std::vector<std::string> pieces;
    size_t at = 0;
    for (const auto& [open, close] : Marks(pattern)) {
        pieces.push_back(pattern.substr(at, open - at));
        at = close + 1;
    }
    pieces.push_back(pattern.substr(at));
    return pieces;
}

/// The words of a cell without its marks: what it says whatever fills it.
std::string Literal(const std::string& pattern) {
    std::string literal;
    // The space stands where the mark was: without it "2{0}x" would become "2x", which SaysNoWord
    // takes for a number.
    for (const std::string& piece : Pieces(pattern))
        literal += piece + " ";
    return literal;
}

/// `text` without the signs before and after its words: a play sign or an arrow reads alike in every
/// language. The braces of a mark stay.
std::string WithoutSigns(const std::string& text) {
    const std::vector<uint32_t> cps = CodePoints(text);
    auto isSign = [](uint32_t c) { return !IsLetter(c) && !IsDigit(c) && c != '{' && c != '}'; };
    size_t begin = 0, end = cps.size();
    while (begin < end && isSign(cps[begin]))
        ++begin;
    while (end > begin && isSign(cps[end - 1]))
        --end;
    std::string kept;
    for (size_t i = 0, byte = 0; i < cps.size(); ++i) {
        // The byte length is worked out again from the code point, which keeps `byte` in step with
        // the text as long as it is well-formed UTF-8.
        const size_t length = cps[i] < 0x80 ? 1 : cps[i] < 0x800 ? 2 : cps[i] < 0x10000 ? 3 : 4;
        if (i >= begin && i < end) kept += text.substr(byte, length);
        byte += length;
    }
    return kept;
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

}  // namespace

std::string PathOf(const engine::GameObject& object) {
    std::string path = object.GetName();
    for (const engine::Transform* t = object.transform().GetParent(); t; t = t->GetParent())
        path = t->gameObject().GetName() + "/" + path;
    return path;
}

bool ReadsAs(const std::string& text, const std::string& pattern) {
    const std::vector<std::string> pieces = Pieces(pattern);
    if (pieces.size() == 1) return text == pattern;
    // A mark stands for any text, so each middle piece may take its first place after the one before.
    const std::string& first = pieces.front();
    const std::string& last = pieces.back();
    // The length test keeps the first and last pieces from sharing characters: "aba" must not pass
    // for "ab{0}ba".
    if (text.size() < first.size() + last.size() || text.compare(0, first.size(), first) != 0 ||
        text.compare(text.size() - last.size(), last.size(), last) != 0)
        return false;
    size_t from = first.size();
    const size_t end = text.size() - last.size();
    // "3 of 5 left" against "{0} of {1} left": `end` is 11 - 5 = 6, and " of " is found at 1 and
    // ends at 5, so it fits before the last piece.
    for (size_t i = 1; i + 1 < pieces.size(); ++i) {
        const size_t found = text.find(pieces[i], from);
        if (found == std::string::npos || found + pieces[i].size() > end) return false;
        from = found + pieces[i].size();
    }
    return true;
}

// True for an empty text, for digits and signs, and for single letters that belong to a number,
// such as "x2", "3x" or "10K". Any other run of letters is a word.
bool ScreenTextAudit::SaysNoWord(const std::string& text) {
    const std::vector<uint32_t> cps = CodePoints(text);
    for (size_t i = 0; i < cps.size();) {
        if (!IsLetter(cps[i])) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < cps.size() && IsLetter(cps[end]))
            ++end;
        const bool digitBefore = i > 0 && IsDigit(cps[i - 1]);
        const bool digitAfter = end < cps.size() && IsDigit(cps[end]);
        const bool numberMark = end == i + 1 && ((((cps[i] | 0x20) == 'x') && (digitBefore || digitAfter)) ||
                                                 (cps[i] == 'K' && digitBefore));
        if (!numberMark) return false;
        i = end;
    }
    return true;
}

ScreenTextAudit::ScreenTextAudit(const game::LocalizationTable& table, engine::FontAtlas& font,
                                 std::span<const UnlocalisedText> unlocalised)
    : table_(table), layout_(font), unlocalised_(unlocalised) {}

std::string ScreenTextAudit::KeyProblem(const engine::GameObject& object, const std::string& text) const {
    const auto& texts = table_.Texts();
    const game::LocalizedText* localized = object.GetComponent<game::LocalizedText>();
    // Without a key of its own, a text is shown as code composed it.
    if (localized && !localized->key.empty()) {
        const std::string& key = localized->key;
        const auto it = texts.find(key);
        if (it == texts.end()) return "its key " + key + " is not in data/texts.csv";
        if (it->second.empty()) return "its key " + key + " has no text in " + table_.Language();
        if (!ReadsAs(text, it->second)) return "its key " + key + " says " + Quoted(it->second);
        // A mark matches any text, itself included, so "Level {0}" shown raw passes ReadsAs and
        // has to be caught here.
        if (!Marks(text).empty()) return "a \"{n}\" of its key " + key + " is left unfilled";
        return {};
    }
    if (SaysNoWord(text)) return {};
    for (const UnlocalisedText& u : unlocalised_)
        if (text == u.text) return {};
    const std::string words = WithoutSigns(text);
    // Code may have set the text from the table without a key on the object, so any cell it reads
    // as will do. Cells without words are passed over: a bare "{0}" would match every text and
    // nothing would ever be reported.
    for (const auto& [key, value] : texts)
        if (!SaysNoWord(Literal(value)) && ReadsAs(words, WithoutSigns(value))) return {};
    return "not keyed";
}

std::string ScreenTextAudit::FitProblem(const std::string& text, const engine::TextStyle& style,
                                        engine::Vec2 box) {
    const engine::TextExtent extent = layout_.Measure(text, style, box);
    // The small addition keeps a box of exactly three lines from rounding down to two. At least
    // one line is always granted, so a single line taller than its box is not reported.
    const size_t held =
        std::max<size_t>(1, static_cast<size_t>(std::floor(box.y / extent.lineHeight + 1e-3f)));
    std::ostringstream problem;
    problem.precision(0);
    problem << std::fixed;
    // Width comes first and hides the line count: one text gives at most one fit problem. Half a
    // unit over is tolerated.
    if (extent.widest > box.x + 0.5f)
        problem << "a line is " << extent.widest << " wide at size " << extent.fontSize << " in a box "
                << box.x << " wide";
    else if (extent.lines > held)
        problem << "takes " << extent.lines << " lines at size " << extent.fontSize << " where its box ("
                << box.x << " x " << box.y << ") holds " << held;
    return problem.str();
}

// With a null `root` the items of all canvases are checked. Fully transparent texts and boxes
// without area are skipped, since nothing of them can be read.
std::vector<TextFinding> ScreenTextAudit::Walk(const engine::GameObject* root) {
    std::vector<TextFinding> findings;
    for (const engine::DrawItem& item : engine::Canvas::CollectAllDrawLists()) {
        if (item.kind != engine::DrawItem::Kind::Text || !item.object || item.color.a <= 0) continue;
        if (root && !item.object->transform().IsChildOf(&root->transform())) continue;
        const engine::Rect box = item.graphic->rectTransform().rect();
        if (box.width <= 0 || box.height <= 0) continue;
        // An empty text shows nothing, unless its key should have said something in this language.
        const auto* localized = item.object->GetComponent<game::LocalizedText>();
        if (item.text.empty() && (!localized || localized->key.empty())) continue;
        const engine::TextStyle style{item.fontSize,       item.alignment,      item.bestFit,
                                      item.bestFitMinSize, item.bestFitMaxSize, item.verticalOverflow};
        // The two tests are independent, so one text can give two findings. An empty text gets
        // here only with a key, and has nothing to measure.
        for (std::string problem :
             {KeyProblem(*item.object, item.text),
              item.text.empty() ? std::string() : FitProblem(item.text, style, {box.width, box.height})})
            if (!problem.empty()) findings.push_back({PathOf(*item.object), item.text, std::move(problem)});
    }
    return findings;
}

}  // namespace rendertest
