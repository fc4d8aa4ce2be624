// Text placement with the real DejaVu face (no display needed): wrapping, alignment, best fit and
// truncation, which decide whether an interface text reads or spills.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/FontAtlas.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"

namespace {

using engine::GlyphQuad;
using engine::TextAnchor;
using engine::TextStyle;
using engine::Vec2;

// Lays short strings out with a real font and judges the result from the glyph quads alone: their
// outer bounds show where the text sits, their distinct bottoms how many lines it has. Each check
// must run before the next layout call, since the tests reuse one glyph list. Coordinates are in
// the text's box, with y growing upwards from its bottom edge.
class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // A skip in SetUp also keeps the test body from running, so a machine without the font
        // reports skipped tests, not failed ones.
        if (!font.Load(engine::Renderer::DefaultFontPaths(), error)) GTEST_SKIP() << error;
    }
    /// Bounds of the laid-out glyphs: min x, min y, max x, max y.
    static std::array<float, 4> Bounds(const std::vector<GlyphQuad>& glyphs) {
        // Starts inside out so that the first glyph replaces all four values; an empty list
        // returns them unchanged.
        std::array<float, 4> b{1e9f, 1e9f, -1e9f, -1e9f};
        for (const GlyphQuad& g : glyphs)
            b = {std::min(b[0], g.min.x), std::min(b[1], g.min.y), std::max(b[2], g.max.x),
                 std::max(b[3], g.max.y)};
        return b;
    }
    /// Distinct baselines, read off the glyphs' bottoms (letters without descenders share them).
    static int Lines(const std::vector<GlyphQuad>& glyphs, float fontSize) {
        // Holds one bottom per line found. At size 40, a glyph within 20 units of a known bottom
        // joins that line, which absorbs small differences between letters.
        std::vector<float> bottoms;
        for (const GlyphQuad& g : glyphs)
            if (std::none_of(bottoms.begin(), bottoms.end(),
                             [&](float b) { return std::abs(b - g.min.y) < fontSize / 2; }))
                bottoms.push_back(g.min.y);
        return static_cast<int>(bottoms.size());
    }
    // Must stay declared before the layout, whose initializer uses it: members are built in
    // declaration order.
    engine::FontAtlas font;
    engine::TextLayout layout{font};
    std::vector<GlyphQuad> glyphs;
};

TEST_F(TextLayoutTest, WordsWrapAtTheWidthAndNewlinesBreak) {
    // Overflow keeps the box height from dropping lines, so the counts depend on width and
    // newlines alone.
    TextStyle style{.fontSize = 40, .verticalOverflow = engine::VerticalWrapMode::Overflow};
    layout.Layout("SHORT", style, {1000, 100}, glyphs);
    EXPECT_EQ(Lines(glyphs, 40), 1);
    layout.Layout("ONE TWO THREE FOUR", style, {260, 400}, glyphs);
    EXPECT_GE(Lines(glyphs, 40), 2);
    EXPECT_LE(Bounds(glyphs)[2], 262) << "wrapped lines stay inside the width";
    layout.Layout("A\nB\nC", style, {1000, 400}, glyphs);
    EXPECT_EQ(Lines(glyphs, 40), 3);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheTextInItsBox) {
    const Vec2 box{600, 200};
    struct Case {
        TextAnchor anchor;
        bool left, right, top, bottom;  // which box edges the text should hug
    } cases[] = {{TextAnchor::UpperLeft, true, false, true, false},
                 {TextAnchor::MiddleCenter, false, false, false, false},
                 {TextAnchor::LowerRight, false, true, false, true}};
    for (const Case& c : cases) {
        layout.Layout("Hello", {.fontSize = 50, .alignment = c.anchor}, box, glyphs);
        const auto b = Bounds(glyphs);
        // Equality checks both ways: UpperLeft must start below x = 20 and must also not reach
        // past 580.
        EXPECT_EQ(b[0] < 20, c.left) << static_cast<int>(c.anchor);
        EXPECT_EQ(b[2] > box.x - 20, c.right) << static_cast<int>(c.anchor);
        EXPECT_EQ(b[3] > box.y - 25, c.top) << static_cast<int>(c.anchor);
        EXPECT_EQ(b[1] < 25, c.bottom) << static_cast<int>(c.anchor);
        if (!c.left && !c.right) {
            EXPECT_NEAR((b[0] + b[2]) / 2, box.x / 2, 6) << "centred";
        }
    }
}

TEST_F(TextLayoutTest, BestFitTakesTheLargestSizeThatFitsAndTruncationKeepsAFirstLine) {
    TextStyle fit{.fontSize = 20, .bestFit = true, .bestFitMinSize = 10, .bestFitMaxSize = 120};
    const int roomy = layout.Layout("GO", fit, {800, 300}, glyphs);
    const int tight = layout.Layout("A LONGER TITLE HERE", fit, {300, 80}, glyphs);
    EXPECT_EQ(roomy, 120) << "a short word in a big box grows to the maximum";
    EXPECT_LT(tight, roomy);
    // Measures the tight text, the last one laid out; the bounds allow 2 units of spill.
    const auto b = Bounds(glyphs);
    EXPECT_LE(b[2], 302);
    EXPECT_GE(b[1], -2);

    TextStyle truncate{.fontSize = 40};
    // Three lines at size 40 need about 120 units of height, and the box has 100.
    layout.Layout("ONE\nTWO\nTHREE", truncate, {400, 100}, glyphs);
    EXPECT_EQ(Lines(glyphs, 40), 2) << "only the lines that fit the height";
    layout.Layout("ONE\nTWO", truncate, {400, 20}, glyphs);
    EXPECT_EQ(Lines(glyphs, 40), 1) << "a box too low still shows its first line";
}

}  // namespace
