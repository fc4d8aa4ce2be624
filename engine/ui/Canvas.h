// The root of an interface tree, drawn over the world in screen space (Screen::size(), every canvas
// covers it). Its units are the reference resolution (1080 x 1920, portrait) scaled to the screen: the scale
// factor blends between matching the screen's width and its height, as a canvas scaler does, so the layout
// holds on any window size.
//
// Draw order is defined here and nowhere else: canvases by ascending sorting order (equal orders in
// creation order), and inside a canvas depth first in sibling order, a parent before its children. A
// later item is drawn on top of an earlier one, and hit testing walks the same list from the top.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;
class Graphic;
enum class ImageType;
enum class FillMethod;
enum class TextAnchor;
enum class VerticalWrapMode;

/// One thing to draw, self-contained so that a renderer needs nothing else. Pointers are transient: the
/// list is valid until the object tree changes; collect a new one every frame.
struct DrawItem {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    const Graphic* graphic = nullptr;
    const GameObject* object = nullptr;
    const Canvas* canvas = nullptr;
    std::array<Vec2, 4> corners{};  ///< canvas units: bottom-left, top-left, top-right, bottom-right
    Rect bounds;                    ///< axis-aligned bounds of the corners
    Color color;
    bool raycastTarget = true;

    // Image
    std::string sprite;  ///< empty: a plain rectangle of `color`
    ImageType imageType{};
    FillMethod fillMethod{};
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;

    // Text
    std::string text;  ///< what is shown (a password field's text is already masked here)
    int fontSize = 0;
    TextAnchor alignment{};
    bool bestFit = false;  ///< the renderer picks a size in bestFitMinSize..bestFitMaxSize that fits
    int bestFitMinSize = 0;
    int bestFitMaxSize = 0;
    VerticalWrapMode verticalOverflow{};
};

class Canvas : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::Canvas;
    using KindOwner = Canvas;

    static constexpr Vec2 kDefaultReferenceResolution{1080, 1920};

    /// Canvas units of the full canvas when the screen has the reference aspect.
    Vec2 referenceResolution = kDefaultReferenceResolution;
    /// 0 matches the screen's width (the portrait default), 1 its height, in between a blend.
    float matchWidthOrHeight = 0;
    /// Canvases with a higher order are drawn on top and hit first.
    int sortingOrder = 0;

    /// Pixels per canvas unit.
    float ScaleFactor() const;
    /// Canvas units covered by the whole screen.
    Vec2 Size() const;
    /// Screen pixels (origin bottom-left, y up) to canvas units, and back.
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvasPoint) const;

    /// No canvas above this one. A canvas nested under another is laid out and drawn as a plain part
    /// of the outer canvas.
    bool IsRootCanvas() const;
    /// The whole canvas: a rectangle of Size() centred on the middle of the screen.
    UiLayout RootLayout() const;

    /// Every enabled graphic of this canvas on an active object, in draw order (bottom first).
    std::vector<DrawItem> CollectDrawList() const;
    /// The graphics of CollectDrawList that catch pointers, in the same order, with only what a hit test
    /// reads (object, graphic, canvas, corners, bounds): a pointer event asks for them, not for the look.
    std::vector<DrawItem> CollectRaycastTargets() const;
    /// Active, enabled root canvases of the running engine, bottom first.
    static std::vector<Canvas*> RootCanvasesInDrawOrder();
    /// The draw lists of every root canvas, bottom first: what the renderer walks each frame.
    static std::vector<DrawItem> CollectAllDrawLists();

    /// The root canvas on `object` or above it; nullptr when none.
    static Canvas* RootOf(const GameObject& object);
    /// Layout of an object under no canvas: a default canvas on the current screen.
    static UiLayout DefaultLayout();

    Canvas();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t creationOrder_;
};

}  // namespace engine
