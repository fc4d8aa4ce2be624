// Glyphs of one TrueType face as signed distance fields in a single-channel texture, baked on first
// use, so any size of text stays crisp from one atlas and any character the face has can be shown.
// Metrics are in pixels of the base size; scale them by size / kBaseSize.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class FontAtlas {
public:
    /// Pixels per em at which glyphs are baked.
    static constexpr float kBaseSize = 36;

    struct Glyph {
        float advance = 0;
        /// Quad around the glyph relative to its pen position on the baseline, y up, base pixels.
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        /// Texture coordinates of the quad (u0, v0 at x0, y1: the top-left).
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        bool visible = false;  ///< false for blanks and for glyphs that did not fit the atlas
    };

    FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;
    ~FontAtlas();

    /// Reads the first font file of `paths` that exists and parses; false with `error` naming them all.
    bool Load(const std::vector<std::string>& paths, std::string& error);
    const std::string& path() const { return path_; }

    /// The glyph of a code point (the face's missing-glyph box when it has none), baked when new.
    const Glyph& Get(uint32_t codepoint);
    /// Extra advance between two code points, base pixels (usually small and negative).
    float Kerning(uint32_t left, uint32_t right) const;
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  ///< negative: below the baseline
    /// Baseline to baseline.
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }

    int width() const { return kSize; }
    int height() const { return kSize; }
    /// The atlas pixels (distance 128 on the outline), row 0 at the top.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    /// Bumped when glyphs were added since the texture was last uploaded.
    uint32_t version() const { return version_; }

private:
    static constexpr int kSize = 1024;
    static constexpr int kPadding = 5;

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string path_;
    std::unordered_map<uint32_t, Glyph> glyphs_;
    std::vector<uint8_t> pixels_;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    int penX_ = 1, penY_ = 1, rowHeight_ = 0;
    uint32_t version_ = 1;
};

}  // namespace engine
