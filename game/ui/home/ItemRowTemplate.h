// The row the home screen's item lists share (the free gift, the item shop): the item's icon with its
// count on a badge, its name, and one action button on the right.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

struct ItemRowParts {
    engine::GameObject* row = nullptr;
    engine::Image* icon = nullptr;
    engine::Text* txtName = nullptr;
    engine::Text* txtCount = nullptr;
    engine::Button* button = nullptr;
    engine::Text* txtAction = nullptr;  ///< the button's label
};

/// Canvas units from one row's centre to the next.
inline constexpr float kItemRowPitch = 180;
/// The rows' width.
inline constexpr float kItemRowWidth = 860;

/// Row `index` of the list under `content`, counted from the top of `content`, with a button labelled
/// `action` in `color`.
ItemRowParts BuildItemRow(engine::GameObject* content, int index, const std::string& action,
                          engine::Color color);

}  // namespace game
