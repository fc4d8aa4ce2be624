// Base of everything a canvas draws (images and texts): a colour, and whether pointers can hit it.
// A graphic is drawn while it is enabled and its object is active under a canvas.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace engine {

struct DrawItem;
class RectTransform;

class Graphic : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::CanvasGraphic;
    using KindOwner = Graphic;

    /// Multiplies the sprite (or is the colour of a plain rectangle, or of the text). Alpha 0 hides it
    /// but it still catches pointers while raycastTarget is set, as an invisible blocker should.
    Color color = Color::White();
    /// Hit tests see this graphic; false lets pointers pass through to what lies below.
    bool raycastTarget = true;

    void SetAlpha(float alpha) { color.a = alpha; }
    RectTransform& rectTransform() const;

    /// Writes this graphic's own fields (sprite, fill, text) into its draw item.
    virtual void FillDrawItem(DrawItem& item) const = 0;

protected:
    Graphic() : Component(kKind) {}
    /// Gives the object a RectTransform when it has none.
    void Awake() override;
};

}  // namespace engine
