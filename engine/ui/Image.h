// A sprite (or a plain coloured rectangle) stretched over its rect. A Filled image shows only part of
// itself: a bar that grows from one side, or a clock-hand sweep for cooldown overlays.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Filled };

enum class FillMethod { Horizontal, Vertical, Radial360 };

/// Where a fill starts. Horizontal: Left, Right. Vertical: Bottom, Top. Radial360: Bottom, Right, Top, Left.
enum class FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };
enum class RadialOrigin { Bottom = 0, Right = 1, Top = 2, Left = 3 };

class Image : public Graphic {
public:
    /// Name of the sprite in the game's sprite set; empty draws a plain rectangle of `color`.
    std::string sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// See FillOrigin / RadialOrigin for the values of each method.
    int fillOrigin = 0;
    /// Radial fills sweep clockwise from their origin.
    bool fillClockwise = true;

    /// Shown part of a Filled image, 0..1.
    float fillAmount() const { return fillAmount_; }
    /// Clamped to 0..1 (a value that is not a number counts as 0).
    void SetFillAmount(float amount);

    void FillDrawItem(DrawItem& item) const override;

private:
    float fillAmount_ = 1;
};

}  // namespace engine
