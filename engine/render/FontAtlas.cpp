/*
 * Loads the first usable font and rasterises glyphs on demand into one square distance-field
 * image. Load must succeed before Get or Kerning, which read the font data. Get caches each
 * codepoint's metrics and atlas position, packs new glyphs left to right in rows, and raises the
 * version so that a renderer knows to upload the pixels again.
 */
#include "engine/render/FontAtlas.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace engine {

struct FontAtlas::Impl {
    // stb_truetype keeps a pointer into these bytes, so they must stay unchanged for as long as
    // info is used.
    std::vector<unsigned char> file;
    stbtt_fontinfo info{};
    float scale = 1;
};

FontAtlas::FontAtlas() : impl_(std::make_unique<Impl>()), pixels_(static_cast<size_t>(kSize) * kSize, 0) {}

FontAtlas::~FontAtlas() = default;

bool FontAtlas::Load(const std::vector<std::string>& paths, std::string& error) {
    for (const std::string& p : paths) {
        std::ifstream in(p, std::ios::binary);
        if (!in) continue;
        impl_->file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        const int offset = stbtt_GetFontOffsetForIndex(impl_->file.data(), 0);
        // A file that opens but is not a usable font is skipped, and the next path is tried.
        if (offset < 0 || !stbtt_InitFont(&impl_->info, impl_->file.data(), offset)) continue;
        impl_->scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, kBaseSize);
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &gap);
        ascent_ = static_cast<float>(ascent) * impl_->scale;
        descent_ = static_cast<float>(descent) * impl_->scale;
        lineGap_ = static_cast<float>(gap) * impl_->scale;
        path_ = p;
        return true;
    }
    error = "no readable TrueType font among:";
    for (const std::string& p : paths)
        error += " " + p;
    error += " (install fonts-dejavu-core)";
    return false;
}

const FontAtlas::Glyph& FontAtlas::Get(uint32_t codepoint) {
    if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return it->second;
    // The entry is stored before rasterising, so blanks and glyphs that find no room are cached
    // too and not attempted again. They keep their advance, so text spacing is unaffected.
    Glyph& g = glyphs_[codepoint];
    const int index = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, index, &advance, &bearing);
    g.advance = static_cast<float>(advance) * impl_->scale;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    // The outline has value 128, about 0.5 once sampled, and the field falls to 0 at kPadding
    // pixels outside it.
    unsigned char* sdf = stbtt_GetGlyphSDF(&impl_->info, impl_->scale, index, kPadding, 128,
                                           128.0f / kPadding, &w, &h, &xoff, &yoff);
    if (!sdf) return g;  // a blank
    // Starts a new row below the tallest glyph of this one. The one-pixel gaps keep linear
    // filtering from picking up a neighbour.
    if (penX_ + w + 1 > kSize) {
        penX_ = 1;
        penY_ += rowHeight_ + 1;
        rowHeight_ = 0;
    }
    if (penY_ + h + 1 > kSize) {
        stbtt_FreeSDF(sdf, nullptr);
        return g;  // the atlas is full: the glyph stays invisible rather than overwrite others
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels_[static_cast<size_t>(penY_ + y) * kSize + static_cast<size_t>(penX_ + x)] = sdf[y * w + x];
    stbtt_FreeSDF(sdf, nullptr);
    g.x0 = static_cast<float>(xoff);
    g.x1 = static_cast<float>(xoff + w);
    // stb measures down from the baseline and these metrics go up: yoff -30 with h 40 gives y1 =
    // 30 and y0 = -10.
    g.y1 = static_cast<float>(-yoff);
    g.y0 = static_cast<float>(-(yoff + h));
    g.u0 = static_cast<float>(penX_) / kSize;
    g.v0 = static_cast<float>(penY_) / kSize;
    g.u1 = static_cast<float>(penX_ + w) / kSize;
    g.v1 = static_cast<float>(penY_ + h) / kSize;
    g.visible = true;
    penX_ += w + 1;
    rowHeight_ = std::max(rowHeight_, h);
    ++version_;
    return g;
}

float FontAtlas::Kerning(uint32_t left, uint32_t right) const {
    // Scaled like the advances, so the two can be added directly.
    return static_cast<float>(
               stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left), static_cast<int>(right))) *
           impl_->scale;
}

}  // namespace engine
