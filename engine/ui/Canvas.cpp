/*
 * Turns the object tree under a canvas into a flat, ordered list of draw items, and fixes the
 * scale between screen pixels and canvas units. Enabled canvases enter themselves in a registry
 * reached through the engine; the active root ones are picked from it and sorted, and Collect
 * walks each tree from a layout covering the full canvas. Drawing and hit testing share that walk,
 * so their orders cannot drift apart. Scale, size and lists are worked out afresh on each call.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// Enabled canvases of the running engine.
ComponentRegistry<Canvas>& Registry() {
    return Engine::Get().Registry<Canvas>();
}

// With a 1080 x 1920 reference and a 540 x 1920 screen, w is -1 and h is 0: match 0 gives 0.5,
// match 1 gives 1, and 0.5 gives about 0.71. A zero or negative size yields 1, which keeps the
// logarithms defined and lets callers divide by the result.
float ScaleFor(Vec2 reference, float match) {
    const Vec2 screen = Screen::size();
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    // Blend in log space, so that a screen twice as wide and half as tall keeps a factor of 1 at 0.5.
    const float w = std::log2(screen.x / reference.x);
    const float h = std::log2(screen.y / reference.y);
    return std::exp2(Lerp(w, h, Clamp01(match)));
}

// Local coordinates are centred on the origin while canvas units start at the bottom-left corner;
// the translation joins the two. For 1080 x 1920, local (-540, -960) lands on (0, 0).
UiLayout LayoutForSize(Vec2 size) {
    UiLayout layout;
    layout.local = {-size.x / 2, -size.y / 2, size.x, size.y};
    layout.toCanvas = {1, 0, 0, 1, size.x / 2, size.y / 2};
    return layout;
}

enum class Collecting { Looks, RaycastTargets };

void Collect(const GameObject& go, const UiLayout& layout, const Canvas& canvas, Collecting what,
             std::vector<DrawItem>& out) {
    // An inactive object cuts off its whole subtree, whereas a disabled graphic further down is
    // skipped alone and the object's children are still visited.
    if (go.IsDestroyed() || !go.IsActiveSelf()) return;
    for (const auto& c : go.GetComponents()) {
        if (c->kind() != Graphic::kKind) continue;
        const auto* graphic = static_cast<const Graphic*>(c.get());
        if (graphic->IsDestroyed() || !graphic->IsEnabled()) continue;
        if (what == Collecting::RaycastTargets && !graphic->raycastTarget) continue;
        DrawItem item;
        item.graphic = graphic;
        item.object = &go;
        item.canvas = &canvas;
        item.corners = layout.Corners();
        float minX = item.corners[0].x, maxX = minX, minY = item.corners[0].y, maxY = minY;
        for (const Vec2& p : item.corners) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        item.bounds = {minX, minY, maxX - minX, maxY - minY};
        item.color = graphic->color;
        item.raycastTarget = graphic->raycastTarget;
        // The look copies the sprite's or the text's string: a hit test has no use for it.
        if (what == Collecting::Looks) graphic->FillDrawItem(item);
        out.push_back(std::move(item));
    }
    const Transform& t = go.transform();
    for (int i = 0; i < t.GetChildCount(); ++i) {
        const GameObject& child = t.GetChild(i)->gameObject();
        // The same canvas is passed down even through a nested one, so nested items carry the
        // outer canvas, in whose units their corners are given.
        Collect(child, RectTransform::LayoutUnder(layout, child), canvas, what, out);
    }
}

}  // namespace

Canvas::Canvas() : Component(kKind), creationOrder_(Registry().NextSerial()) {}

float Canvas::ScaleFactor() const {
    return ScaleFor(referenceResolution, matchWidthOrHeight);
}

Vec2 Canvas::Size() const {
    const float s = ScaleFactor();
    const Vec2 screen = Screen::size();
    return {screen.x / s, screen.y / s};
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
    return screen * (1.0f / ScaleFactor());
}

Vec2 Canvas::CanvasToScreen(Vec2 canvasPoint) const {
    return canvasPoint * ScaleFactor();
}

bool Canvas::IsRootCanvas() const {
    for (const Transform* t = transform().GetParent(); t; t = t->GetParent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

UiLayout Canvas::RootLayout() const {
    return LayoutForSize(Size());
}

UiLayout Canvas::DefaultLayout() {
    const float s = ScaleFor(kDefaultReferenceResolution, 0);
    const Vec2 screen = Screen::size();
    return LayoutForSize({screen.x / s, screen.y / s});
}

std::vector<DrawItem> Canvas::CollectDrawList() const {
    std::vector<DrawItem> items;
    if (IsDestroyed()) return items;
    Collect(gameObject(), RootLayout(), *this, Collecting::Looks, items);
    return items;
}

std::vector<DrawItem> Canvas::CollectRaycastTargets() const {
    std::vector<DrawItem> items;
    if (IsDestroyed()) return items;
    Collect(gameObject(), RootLayout(), *this, Collecting::RaycastTargets, items);
    return items;
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> roots;
    for (Canvas* c : Registry().Items())
        if (c->IsActiveAndEnabled() && c->IsRootCanvas()) roots.push_back(c);
    // std::sort is not stable, so equal sorting orders need the serial taken in the constructor.
    // Disabling and re-enabling a canvas leaves that serial, and so its place, unchanged.
    std::sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->creationOrder_ < b->creationOrder_;
    });
    return roots;
}

std::vector<DrawItem> Canvas::CollectAllDrawLists() {
    std::vector<DrawItem> all;
    for (const Canvas* canvas : RootCanvasesInDrawOrder()) {
        auto items = canvas->CollectDrawList();
        all.insert(all.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
    }
    return all;
}

// Each canvas met on the way up overwrites the previous one, so the outermost wins.
Canvas* Canvas::RootOf(const GameObject& object) {
    Canvas* root = nullptr;
    for (const Transform* t = &object.transform(); t; t = t->GetParent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
    return root;
}

void Canvas::OnEnable() {
    Registry().Add(this);
}

void Canvas::OnDisable() {
    Registry().Remove(this);
}

}  // namespace engine
