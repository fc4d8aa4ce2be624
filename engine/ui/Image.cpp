/*
 * Limits the fill amount and copies the image's settings into a draw item.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/ui/Canvas.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.0f : Clamp01(amount);
}

void Image::FillDrawItem(DrawItem& item) const {
    item.kind = DrawItem::Kind::Image;
    item.sprite = sprite;
    item.imageType = type;
    item.fillMethod = fillMethod;
    item.fillOrigin = fillOrigin;
    item.fillClockwise = fillClockwise;
    // A Simple image reports 1, so a leftover fill amount cannot cut it.
    item.fillAmount = type == ImageType::Filled ? fillAmount_ : 1.0f;
}

}  // namespace engine
