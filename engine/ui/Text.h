// A text label drawn inside its rect. The renderer lays it out; the model keeps what a game sets.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// What happens to lines that do not fit the rect's height.
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
public:
    Text() { color = {50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1}; }

    /// UTF-8; "\n" breaks a line.
    std::string text;
    /// Canvas units per line of text; typical 30..80 on a 1080-wide canvas.
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Shrink or grow the font between the two sizes so the text fits its rect.
    bool bestFit = false;
    int bestFitMinSize = 10;
    int bestFitMaxSize = 40;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

    void FillDrawItem(DrawItem& item) const override;
};

}  // namespace engine
