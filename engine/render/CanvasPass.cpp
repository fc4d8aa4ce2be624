/*
 * Turns the canvases' draw items into quads in one vertex list and draws them with a single
 * indexed call. Draw walks the items in order; AddImage and AddText compute corners, texture
 * coordinates and shape data, and both hand them to AddQuad. The two shaders then cut shapes,
 * icons, glyphs and radial fills out of those quads. Looks and text layouts are remembered by an
 * item's place in the frame, so an unchanged frame skips most lookups. Init must succeed before
 * Draw, and the methods that touch GL need its context to be current.
 */
#include "engine/render/CanvasPass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteShape.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Maps pixels with a bottom-left origin to clip space: on a screen 1080 wide, x = 270 becomes
// -0.5. Shape and fill are flat because the four corners of a quad carry the same values, which
// must not be interpolated.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec4 aFill;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
flat out vec4 vShape;
flat out vec4 vFill;
void main() {
    vUV = aUV;
    vColor = aColor;
    vShape = aShape;
    vFill = aFill;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Shapes are signed distances in pixels, negative inside, and the edge fades over about one pixel
// around d = 0. The value -1e6 makes the whole quad opaque. For a 100 x 100 ring the radius is 50,
// so the band is centred at 41 and runs from 32 to 50.
const char* kFragmentShader = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
flat in vec4 vShape;
flat in vec4 vFill;
uniform sampler2D uFont;
uniform sampler2D uIcons;
uniform vec2 uIconGrid;  // the icon atlas's columns and rows
out vec4 outColor;

float Box(vec2 p, vec2 halfSize, float r) {
    vec2 q = abs(p) - halfSize + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

void main() {
    if (vShape.x > 0.5 && vShape.x < 1.5) {  // a glyph: the outline sits at 0.5 of the distance field
        float d = texture(uFont, vUV).r;
        float w = max(fwidth(d) * 0.75, 1e-3);
        outColor = vec4(vColor.rgb, vColor.a * smoothstep(0.5 - w, 0.5 + w, d));
        return;
    }
    vec2 size = vShape.zw;
    vec2 p = (vUV - 0.5) * size;
    float radius = min(size.x, size.y) * 0.5;
    int shape = int(vShape.y + 0.5);
    vec3 rgb = vColor.rgb;
    float d;
    float iconAlpha = 1.0;
    if (vShape.x > 1.5) {  // an icon: its atlas cell, whose rows run top first
        vec2 cell = vec2(mod(float(shape), uIconGrid.x), floor(float(shape) / uIconGrid.x));
        vec4 texel = texture(uIcons, (cell + vec2(vUV.x, 1.0 - vUV.y)) / uIconGrid);
        rgb *= texel.rgb;
        iconAlpha = texel.a;
        d = -1e6;
    } else if (shape == 0) d = -1e6;  // a plain rectangle: the quad is the shape
    else if (shape == 1) d = Box(p, size * 0.5, min(radius * 0.5, 28.0));
    else if (shape == 2) d = length(p) - radius;
    else if (shape == 3) d = abs(length(p) - radius * 0.82) - radius * 0.18;
    else if (shape == 4) {
        d = length(p) - radius;
        float rim = abs(length(p) - radius * 0.68) - radius * 0.07;
        rgb *= mix(0.72, 1.0, smoothstep(-1.0, 1.0, rim));
    } else {
        // A triangle pointing up: inside the three edge lines.
        vec2 q = vec2(abs(p.x), p.y);
        vec2 h = size * 0.5;
        vec2 edge = normalize(vec2(2.0 * h.y, h.x));
        d = max(dot(q - vec2(0.0, h.y), edge), -p.y - h.y);
    }
    float aa = max(fwidth(d), 1e-3);
    float alpha = clamp(0.5 - d / aa, 0.0, 1.0);
    if (vFill.x > 0.5) {
        // Radial fill: the sweep from the origin's direction, clockwise or not, covers `amount`.
        vec2 starts[4] = vec2[4](vec2(0.0, -1.0), vec2(1.0, 0.0), vec2(0.0, 1.0), vec2(-1.0, 0.0));
        vec2 s = starts[int(vFill.z + 0.5) & 3];
        float a = atan(p.y, p.x) - atan(s.y, s.x);
        if (vFill.w > 0.5) a = -a;
        a = mod(a, 6.28318531);
        if (a > vFill.y * 6.28318531) discard;
    }
    outColor = vec4(rgb, vColor.a * alpha * iconAlpha);
}
)";

Vec2 LerpVec(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}

}  // namespace

// Needs the GL context that made these objects. Names that are still 0, as after a failed Init or
// without SetIcons, are ignored by GL.
CanvasPass::~CanvasPass() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteTextures(1, &texture_);
    glDeleteTextures(1, &iconTexture_);
}

// The font and the shader come first, so a failure in either returns before the buffers and the
// texture are created. Meant to run once: each run generates new names over the stored ones.
bool CanvasPass::Init(const std::vector<std::string>& fontPaths, std::string& error) {
    if (!font_.Load(fontPaths, error)) return false;
    if (!program_.Build(kVertexShader, kFragmentShader, error)) return false;
    uScreen_ = program_.Uniform("uScreen");
    uFont_ = program_.Uniform("uFont");
    uIcons_ = program_.Uniform("uIcons");
    uIconGrid_ = program_.Uniform("uIconGrid");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array remembers this binding, so Draw gets the index buffer back just by binding
    // vao_.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const GLsizei stride = sizeof(Vertex);
    // Float counts of Vertex's members in declaration order, matching shader locations 0 to 4. The
    // byte offsets come out as 0, 8, 16, 32 and 48, so a change to Vertex must be repeated here
    // and in the vertex shader.
    const int sizes[] = {2, 2, 4, 4, 4};
    size_t offset = 0;
    for (GLuint a = 0; a < 5; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
        offset += static_cast<size_t>(sizes[a]) * sizeof(float);
    }
    glBindVertexArray(0);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Only reserves storage; Draw fills it when the font's version differs from uploadedFont_.
    // That upload replaces texels in place, so the atlas must keep this size.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font_.width(), font_.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 nullptr);
    return true;
}

// Corners must come as bottom-left, top-left, top-right, bottom-right, the order the index pattern
// in Draw relies on. Exactly four vertices are added per call, since Draw derives the quad count
// from the list's size.
void CanvasPass::AddQuad(const std::array<Vec2, 4>& c, const std::array<Vec2, 4>& uv, const Color& color,
                         const float shape[4], const float fill[4]) {
    for (int i = 0; i < 4; ++i) {
        Vertex v{{c[i].x, c[i].y}, {uv[i].x, uv[i].y}, {color.r, color.g, color.b, color.a}, {}, {}};
        std::copy(shape, shape + 4, v.shape);
        std::copy(fill, fill + 4, v.fill);
        vertices_.push_back(v);
    }
}

void CanvasPass::AddImage(const DrawItem& item, float scale, size_t image) {
    // Screen pixels: bottom-left, top-left, top-right, bottom-right, as the draw item gives them.
    std::array<Vec2, 4> c;
    for (int i = 0; i < 4; ++i)
        c[i] = item.corners[i] * scale;
    std::array<Vec2, 4> uv{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
    // Edge lengths rather than coordinate differences, so a rotated image keeps its true size.
    // They are taken before a fill cuts the corners, because the shader measures the shape against
    // the whole image.
    const float width = (c[3] - c[0]).Length(), height = (c[1] - c[0]).Length();
    float fill[4] = {0, 1, 0, 1};
    if (item.imageType == ImageType::Filled) {
        const float a = Clamp01(item.fillAmount);
        // Nothing to show. Draw has already counted this image, so the remembered looks of later
        // images keep their places.
        if (a <= 0) return;
        // Bars are cut geometrically, keeping the shape's coordinates so a rounded bar stays rounded.
        float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
        const bool fromFar = item.fillOrigin == 1;  // Right for a horizontal bar, Top for a vertical one
        switch (item.fillMethod) {
            // With an amount of 0.25, a bar filled from the left keeps u from 0 to 0.25, and one
            // filled from the right keeps 0.75 to 1.
            case FillMethod::Horizontal:
                (fromFar ? u0 : u1) = fromFar ? 1 - a : a;
                break;
            case FillMethod::Vertical:
                (fromFar ? v0 : v1) = fromFar ? 1 - a : a;
                break;
            // The quad stays whole and the shader discards pixels outside the sweep. Origins 0 to
            // 3 start at the bottom, right, top and left; 0.25 clockwise from the bottom covers
            // the quarter up to the left side.
            case FillMethod::Radial360:
                fill[0] = 1;
                fill[1] = a;
                fill[2] = static_cast<float>(item.fillOrigin);
                fill[3] = item.fillClockwise ? 1.0f : 0.0f;
                break;
        }
        // Interpolates along the bottom and top edges, then between them, so the cut follows a
        // rotated image.
        auto at = [&](float u, float v) {
            return LerpVec(LerpVec(c[0], c[3], u), LerpVec(c[1], c[2], u), v);
        };
        c = {at(u0, v0), at(u0, v1), at(u1, v1), at(u1, v0)};
        uv = {{{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}}};
    }
    const auto [kind, look] = SpriteLook(item.sprite, image);
    const float shape[4] = {kind, look, width, height};
    AddQuad(c, uv, item.color, shape, fill);
}

std::pair<float, float> CanvasPass::SpriteLook(const std::string& sprite, size_t image) {
    if (image >= sprites_.size()) sprites_.resize(image + 1);
    SpriteMemo& memo = sprites_[image];
    // A new memo holds an empty name, which would match an image without a sprite, so the negative
    // kind marks it as not looked up yet. A hit may skip IconFor because a drawn cell stays valid
    // until SetIcons, which clears these memos.
    if (memo.look.first < 0 || memo.sprite != sprite) {
        const int icon = IconFor(sprite);
        memo.sprite = sprite;
        memo.look = {icon >= 0 ? 2.0f : 0.0f,
                     static_cast<float>(icon >= 0 ? icon : static_cast<int>(SpriteShapeFor(sprite)))};
    }
    return memo.look;
}

void CanvasPass::SetIcons(IconSet icons) {
    icons_ = std::move(icons);
    sprites_.clear();
    iconDrawn_.assign(static_cast<size_t>(icons_.Count()), false);
    // A nearly square grid: 10 icons give 4 columns and 3 rows. An empty set still gets one cell,
    // so the texture has a size and the shader never divides by zero.
    iconColumns_ = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(icons_.Count())))));
    iconRows_ = std::max(1, (icons_.Count() + iconColumns_ - 1) / iconColumns_);
    if (iconTexture_ == 0) glGenTextures(1, &iconTexture_);
    glBindTexture(GL_TEXTURE_2D, iconTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The cells have no defined pixels yet; IconFor fills each one on first use, which is why
    // iconDrawn_ was reset above.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, iconColumns_ * kIconCell, iconRows_ * kIconCell, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
}

int CanvasPass::IconFor(const std::string& sprite) {
    if (sprite.empty() || icons_.Count() == 0) return -1;
    const int icon = icons_.Find(sprite);
    // The negative test must come first, as it guards the index into iconDrawn_.
    if (icon < 0 || iconDrawn_[static_cast<size_t>(icon)]) return icon;
    const std::vector<uint8_t> pixels = RasterizeIcon(icons_.Drawing(icon), kIconCell);
    glBindTexture(GL_TEXTURE_2D, iconTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Must agree with the cell arithmetic in the fragment shader: with 3 columns, icon 5 is in
    // column 2, row 1, at pixel (256, 128).
    glTexSubImage2D(GL_TEXTURE_2D, 0, (icon % iconColumns_) * kIconCell, (icon / iconColumns_) * kIconCell,
                    kIconCell, kIconCell, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    iconDrawn_[static_cast<size_t>(icon)] = true;
    return icon;
}

// The returned reference lasts only until a later call grows texts_, so use it before asking for
// the next text.
const std::vector<GlyphQuad>& CanvasPass::Glyphs(const DrawItem& item, const TextStyle& style, Vec2 box,
                                                 size_t text) {
    if (text >= texts_.size()) texts_.resize(text + 1);
    TextMemo& memo = texts_[text];
    // An empty glyph list counts as not laid out. Colour is not compared, because it goes into the
    // vertices and not into the layout.
    if (memo.glyphs.empty() || memo.text != item.text || memo.style != style || memo.box != box) {
        memo.text = item.text;
        memo.style = style;
        memo.box = box;
        layout_.Layout(item.text, style, box, memo.glyphs);
    }
    return memo.glyphs;
}

void CanvasPass::AddText(const DrawItem& item, float scale, size_t text) {
    if (item.text.empty() || !item.graphic) return;
    const Rect local = item.graphic->rectTransform().rect();
    // Also keeps the divisions below from dividing by zero.
    if (local.width <= 0 || local.height <= 0) return;
    TextStyle style{item.fontSize,       item.alignment,      item.bestFit,
                    item.bestFitMinSize, item.bestFitMaxSize, item.verticalOverflow};
    // Rectangle units to screen pixels through the corners, so scale and rotation apply to the text too.
    const Vec2 origin = item.corners[0] * scale;
    // Pixels covered by one rectangle unit along the bottom edge: with scale 2 and a 200-unit
    // rectangle whose corners are 200 apart, ex is 2 pixels long.
    const Vec2 ex = (item.corners[3] - item.corners[0]) * (scale / local.width);
    const Vec2 ey = (item.corners[1] - item.corners[0]) * (scale / local.height);
    auto map = [&](Vec2 p) { return origin + ex * p.x + ey * p.y; };
    const float shape[4] = {1, 0, 0, 0};
    const float fill[4] = {0, 1, 0, 1};
    // The lower corners take uvMax.y because v grows downwards in the font atlas, while screen y
    // grows upwards.
    for (const GlyphQuad& g : Glyphs(item, style, {local.width, local.height}, text))
        AddQuad({map(g.min), map({g.min.x, g.max.y}), map(g.max), map({g.max.x, g.min.y})},
                {{{g.uvMin.x, g.uvMax.y}, g.uvMin, {g.uvMax.x, g.uvMin.y}, g.uvMax}}, item.color, shape,
                fill);
}

int CanvasPass::Draw(const std::vector<DrawItem>& items, Vec2 screen) {
    vertices_.clear();
    size_t images = 0, texts = 0;
    for (const DrawItem& item : items) {
        // Skipped items do not advance the counters, so when one appears or vanishes the memos
        // after it are compared with other items and refreshed where they differ.
        if (item.color.a <= 0 || !item.canvas) continue;
        const float scale = item.canvas->ScaleFactor();
        if (item.kind == DrawItem::Kind::Text)
            AddText(item, scale, texts++);
        else
            AddImage(item, scale, images++);
    }
    if (vertices_.empty()) return 0;

    // Checked after the loop, so glyphs added to the atlas while texts were laid out reach the
    // texture before this frame is drawn.
    if (uploadedFont_ != font_.version()) {
        glBindTexture(GL_TEXTURE_2D, texture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, font_.width(), font_.height(), GL_RED, GL_UNSIGNED_BYTE,
                        font_.pixels().data());
        uploadedFont_ = font_.version();
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    const size_t quads = vertices_.size() / 4;
    // At least doubles, so a slowly growing interface rarely rebuilds: a capacity of 100 becomes
    // 200 at 101 quads. Quad 1 gets the indices 4, 5, 6, 4, 6, 7.
    if (quads > indexCapacity_) {
        // Two triangles per quad; the pattern never changes, so it is rebuilt only to grow.
        indexCapacity_ = std::max(quads, indexCapacity_ * 2);
        std::vector<uint32_t> indices;
        indices.reserve(indexCapacity_ * 6);
        for (uint32_t q = 0; q < indexCapacity_; ++q)
            indices.insert(indices.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }
    glUseProgram(program_.id());
    glUniform2f(uScreen_, screen.x, screen.y);
    glUniform1i(uFont_, 0);
    glUniform1i(uIcons_, 1);
    glUniform2f(uIconGrid_, static_cast<float>(iconColumns_), static_cast<float>(iconRows_));
    // The units match the sampler values set above. Unit 0 is left active for the texture binds
    // outside this block.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, iconTexture_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // List order alone decides what covers what, and the world's depth values are neither tested
    // nor changed.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha uses a source factor of one so that an opaque target stays opaque: 0.5 over 1 gives
    // 0.5 + 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    return 1;
}

}  // namespace engine
