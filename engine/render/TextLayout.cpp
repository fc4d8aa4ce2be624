/*
 * Turns UTF-8 text into positioned glyph quads. Measure decodes the text into codepoints_, settles
 * the font size and leaves the lines for that size in lines_; Layout calls it first and then walks
 * those same lines, so both agree on every break. Widths stay in the atlas's base pixels and are
 * multiplied by a scale, font size over FontAtlas::kBaseSize, so one decoding serves every size
 * tried. Wrap, Fits and Advance read what Decode last stored.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/FontAtlas.h"

namespace engine {
namespace {

bool IsBlank(uint32_t c) {
    return c == ' ' || c == '\t';
}

// Counts on anchors numbered row by row from the upper left: 5 gives column 2 (right) here and row
// 1 (middle) in VerticalOf.
int HorizontalOf(TextAnchor a) {
    return static_cast<int>(a) % 3;  // left, centre, right
}

int VerticalOf(TextAnchor a) {
    return static_cast<int>(a) / 3;  // upper, middle, lower
}

}  // namespace

// Each malformed sequence becomes U+FFFD instead of ending the text. E2 82 AC goes 0x2, 0x82,
// 0x20AC, the euro sign.
void TextLayout::Decode(const std::string& text) {
    codepoints_.clear();
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        uint32_t cp = 0xFFFD;
        int extra = 0;
        if (c < 0x80)
            cp = c, extra = 0;
        else if ((c >> 5) == 0x6)
            cp = c & 0x1F, extra = 1;
        else if ((c >> 4) == 0xE)
            cp = c & 0x0F, extra = 2;
        else if ((c >> 3) == 0x1E)
            cp = c & 0x07, extra = 3;
        else
            extra = -1;
        ++i;
        if (extra < 0) {
            codepoints_.push_back(0xFFFD);
            continue;
        }
        bool ok = true;
        for (int k = 0; k < extra; ++k, ++i) {
            // The offending byte is not consumed, so it is decoded afresh: C3 41 gives U+FFFD and
            // then "A".
            if (i >= text.size() || (static_cast<unsigned char>(text[i]) >> 6) != 0x2) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
        }
        codepoints_.push_back(ok ? cp : 0xFFFD);
    }
}

// Base pixels, kerning towards the next code point included, so the result depends on the
// neighbour and not on the glyph alone.
float TextLayout::Advance(size_t i) const {
    float a = font_.Get(codepoints_[i]).advance;
    if (i + 1 < codepoints_.size() && codepoints_[i + 1] != '\n')
        a += font_.Kerning(codepoints_[i], codepoints_[i + 1]);
    return a;
}

void TextLayout::Wrap(float scale, float maxWidth) {
    lines_.clear();
    const float limit = scale > 0 ? maxWidth / scale : 0;
    size_t lineBegin = 0;
    float width = 0;
    size_t i = 0;
    // Takes off the same advances that were added; the clamp absorbs rounding below zero.
    auto close = [&](size_t end, float w) {
        size_t e = end;
        while (e > lineBegin && IsBlank(codepoints_[e - 1]))
            w -= Advance(--e);  // a line's trailing blanks take no room
        lines_.push_back({lineBegin, e, std::max(w, 0.0f)});
    };
    while (i < codepoints_.size()) {
        if (codepoints_[i] == '\n') {
            close(i, width);
            // The newline belongs to no line, so two in a row leave an empty line between them.
            lineBegin = ++i;
            width = 0;
            continue;
        }
        // The next word, with the blanks before it.
        size_t end = i;
        float wordWidth = 0;
        while (end < codepoints_.size() && IsBlank(codepoints_[end]))
            wordWidth += Advance(end++);
        while (end < codepoints_.size() && !IsBlank(codepoints_[end]) && codepoints_[end] != '\n')
            wordWidth += Advance(end++);
        // A word that starts a line is never pushed down, however long. With limit 100 and width
        // 70, a blank of 5 and a word of 30 make 105: the line closes at 70 and the next starts at
        // 30.
        if (width > 0 && width + wordWidth > limit) {
            close(i, width);
            while (i < end && IsBlank(codepoints_[i]))
                wordWidth -= Advance(i++);  // the blanks at a wrap vanish
            lineBegin = i;
            width = 0;
        }
        width += wordWidth;
        i = end;
    }
    // Runs even for empty text, so lines_ holds at least one line, which the clamp in Measure
    // needs.
    close(codepoints_.size(), width);
}

// Overwrites lines_ with the wrap at the size being tried.
bool TextLayout::Fits(float scale, Vec2 size) {
    Wrap(scale, size.x);
    const float height = static_cast<float>(lines_.size()) * font_.lineHeight() * scale;
    float widest = 0;
    for (const Line& l : lines_)
        widest = std::max(widest, l.width * scale);
    return height <= size.y + 1e-3f && widest <= size.x + 1e-3f;
}

TextExtent TextLayout::Measure(const std::string& text, const TextStyle& style, Vec2 size) {
    Decode(text);
    int fontSize = std::max(style.fontSize, 1);
    if (style.bestFit) {
        int lo = std::max(style.bestFitMinSize, 1), hi = std::max(style.bestFitMaxSize, lo);
        fontSize = lo;
        // Bisection, taking it that sizes below a fitting one fit too. From 10 to 40 it tries 25,
        // then 33 if that fits or 17 if not; when nothing fits, the minimum stays.
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            if (Fits(static_cast<float>(mid) / FontAtlas::kBaseSize, size)) {
                fontSize = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    const float scale = static_cast<float>(fontSize) / FontAtlas::kBaseSize;
    // The last size tried may not be the one chosen, so the lines are wrapped again.
    Wrap(scale, size.x);
    TextExtent extent{.fontSize = fontSize, .lineHeight = font_.lineHeight() * scale, .lines = lines_.size()};
    for (const Line& l : lines_)
        extent.widest = std::max(extent.widest, l.width * scale);
    extent.shown = lines_.size();
    // A height of 50 with lines of 20 shows 2; a height of 10 still shows 1.
    if (style.verticalOverflow == VerticalWrapMode::Truncate)
        extent.shown = std::clamp<size_t>(static_cast<size_t>(std::floor(size.y / extent.lineHeight + 1e-3f)),
                                          1, lines_.size());
    return extent;
}

int TextLayout::Layout(const std::string& text, const TextStyle& style, Vec2 size,
                       std::vector<GlyphQuad>& out) {
    out.clear();
    const TextExtent extent = Measure(text, style, size);
    const float scale = static_cast<float>(extent.fontSize) / FontAtlas::kBaseSize;
    const float lineHeight = extent.lineHeight;
    const size_t shown = extent.shown;
    const float block = static_cast<float>(shown) * lineHeight;
    const int vertical = VerticalOf(style.alignment), horizontal = HorizontalOf(style.alignment);
    // With y up, a box 100 high and a block of 40 start at 100, 70 or 40 for upper, middle and
    // lower.
    const float top = vertical == 0 ? size.y : (vertical == 1 ? (size.y + block) / 2 : block);
    for (size_t l = 0; l < shown; ++l) {
        const Line& line = lines_[l];
        const float width = line.width * scale;
        float x = horizontal == 0 ? 0 : (horizontal == 1 ? (size.x - width) / 2 : size.x - width);
        const float baseline = top - font_.ascent() * scale - static_cast<float>(l) * lineHeight;
        for (size_t i = line.begin; i < line.end; ++i) {
            const FontAtlas::Glyph& g = font_.Get(codepoints_[i]);
            if (g.visible)
                out.push_back({{x + g.x0 * scale, baseline + g.y0 * scale},
                               {x + g.x1 * scale, baseline + g.y1 * scale},
                               {g.u0, g.v0},
                               {g.u1, g.v1}});
            // Glyphs without a quad still move the pen.
            x += Advance(i) * scale;
        }
    }
    return extent.fontSize;
}

}  // namespace engine
