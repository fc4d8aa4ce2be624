/*
 * Copies the label's text and font settings into a draw item as they are; no size or line break is
 * computed here.
 */
#include "engine/ui/Text.h"

#include "engine/ui/Canvas.h"

namespace engine {

void Text::FillDrawItem(DrawItem& item) const {
    item.kind = DrawItem::Kind::Text;
    item.text = text;
    item.fontSize = fontSize;
    item.bestFitMinSize = bestFitMinSize;
    item.bestFitMaxSize = bestFitMaxSize;
    item.alignment = alignment;
    item.bestFit = bestFit;
    item.verticalOverflow = verticalOverflow;
}

}  // namespace engine
