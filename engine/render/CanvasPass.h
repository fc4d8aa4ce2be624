// Draws the interface canvas over the world from the canvases' draw lists, in their order, in one
// streamed buffer and (while the font atlas holds every glyph) one draw call: images as shapes with
// anti-aliased edges (see SpriteShape.h) or as icons of the IconSet (VectorIcon.h), horizontal, vertical
// and radial fills, and texts from the signed-distance font atlas. Alpha comes from each item's colour (an
// icon is multiplied by it, so white shows its own colours); scale and rotation from its corners.
// An icon is drawn into its cell of the icon atlas the first time it is shown, so the first frame pays
// only for the icons on it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/GlProgram.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/VectorIcon.h"

namespace engine {

class CanvasPass {
public:
    CanvasPass() : layout_(font_) {}
    CanvasPass(const CanvasPass&) = delete;
    CanvasPass& operator=(const CanvasPass&) = delete;
    ~CanvasPass();

    /// Loads the font (the first readable of `fontPaths`) and builds the shader; false with `error`.
    bool Init(const std::vector<std::string>& fontPaths, std::string& error);
    /// Draws the items over what is on screen (`screen` pixels); returns the draw calls made.
    int Draw(const std::vector<DrawItem>& items, Vec2 screen);
    /// The icons sprites are drawn as from now on; the names it lacks keep their keyword shapes.
    void SetIcons(IconSet icons);
    /// The pixels of an icon's side in the atlas: icons shown larger than this are magnified.
    static constexpr int kIconCell = 128;

private:
    struct Vertex {
        float position[2];  // screen pixels
        float uv[2];        // 0..1 over the image, or atlas coordinates for a glyph
        float color[4];
        float shape[4];  // kind (0 image, 1 glyph, 2 icon), sprite shape or icon, width and height in pixels
        float fill[4];   // radial (1) or not (0), amount, origin, clockwise
    };
    void AddQuad(const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs, const Color& color,
                 const float shape[4], const float fill[4]);
    /// `image` and `text` count the frame's images and texts so far: each is compared with the one at
    /// its place in the last frame, whose looks are kept (see the memos below).
    void AddImage(const DrawItem& item, float scale, size_t image);
    void AddText(const DrawItem& item, float scale, size_t text);
    /// The icon's index after making sure its cell is drawn, or -1 when the sprite has none.
    int IconFor(const std::string& sprite);
    /// The kind (0 shape, 2 icon) and the shape or icon a sprite is drawn as, looked up again only when
    /// the image at this place of the frame shows another sprite than it did.
    std::pair<float, float> SpriteLook(const std::string& sprite, size_t image);
    /// The glyphs of the text at this place of the frame, laid out again only when its text, style or
    /// box changed: most texts stay the same from frame to frame, and a layout (best fit most) costs.
    const std::vector<GlyphQuad>& Glyphs(const DrawItem& item, const TextStyle& style, Vec2 box, size_t text);

    FontAtlas font_;
    TextLayout layout_;
    GlProgram program_;
    int uScreen_ = -1, uFont_ = -1, uIcons_ = -1, uIconGrid_ = -1;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0, texture_ = 0, iconTexture_ = 0;
    IconSet icons_;
    std::vector<bool> iconDrawn_;
    int iconColumns_ = 1, iconRows_ = 1;
    uint32_t uploadedFont_ = 0;
    size_t indexCapacity_ = 0;
    std::vector<Vertex> vertices_;
    // The last frame's looks, by the place of each image and text in the frame. Glyphs never move in the
    // atlas once placed, so a kept layout stays right; only a new icon set makes the sprites' stale.
    struct SpriteMemo {
        std::string sprite;
        std::pair<float, float> look{-1, 0};  // none yet
    };
    struct TextMemo {
        std::string text;
        TextStyle style;
        Vec2 box;
        std::vector<GlyphQuad> glyphs;
    };
    std::vector<SpriteMemo> sprites_;
    std::vector<TextMemo> texts_;
};

}  // namespace engine
