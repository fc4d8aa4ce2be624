// Places the glyphs of an interface text in its rectangle as the canvas's text rules say: lines break at
// "\n" and wrap between words at the rectangle's width (a word longer than a line runs past it),
// alignment picks the corner or centre, best fit picks the largest size in its range that fits, and a
// truncating text shows only the lines that fit its height, but always its first line, so a text in a
// box a little too small still reads.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/ui/Text.h"

namespace engine {

class FontAtlas;

struct GlyphQuad {
    Vec2 min, max;      ///< rectangle units, origin bottom-left, y up
    Vec2 uvMin, uvMax;  ///< uvMin at the quad's top-left
};

struct TextStyle {
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bestFit = false;
    int bestFitMinSize = 10;
    int bestFitMaxSize = 40;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool operator==(const TextStyle&) const = default;
};

/// How a text sits in its box once laid out, in units of the rectangle.
struct TextExtent {
    int fontSize = 0;      ///< after best fit
    float widest = 0;      ///< the widest line (a word longer than the box runs past it)
    float lineHeight = 0;  ///< baseline to baseline
    size_t lines = 0;      ///< after wrapping at the box's width
    size_t shown = 0;      ///< the lines drawn: a truncating text drops those below its box
};

class TextLayout {
public:
    explicit TextLayout(FontAtlas& font) : font_(font) {}

    /// Lays out UTF-8 `text` in a box of `size` (units of the rectangle, as the font size is); returns
    /// the font size used. `out` is replaced; storage is reused between calls.
    int Layout(const std::string& text, const TextStyle& style, Vec2 size, std::vector<GlyphQuad>& out);
    /// What Layout would make of `text` in a box of `size`, without placing a glyph: whether it reads
    /// whole inside its box.
    TextExtent Measure(const std::string& text, const TextStyle& style, Vec2 size);

private:
    struct Line {
        size_t begin, end;  // code points
        float width;        // base pixels
    };
    void Decode(const std::string& text);
    /// Lines at `scale` (rectangle units per base pixel) within `maxWidth` units.
    void Wrap(float scale, float maxWidth);
    bool Fits(float scale, Vec2 size);
    float Advance(size_t i) const;

    FontAtlas& font_;
    std::vector<uint32_t> codepoints_;
    std::vector<Line> lines_;
};

}  // namespace engine
