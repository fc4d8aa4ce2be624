// The look shared by the stage scene's display and the popup templates: colours, and small builders of
// pictures, labels and buttons, so that every screen reads alike (white text on dark panels, gold for
// money and the main action, green for what a video pays).
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class UiStyle {
public:
    static constexpr engine::Color kPanel{0.11f, 0.12f, 0.17f, 0.94f};
    static constexpr engine::Color kPanelLight{0.2f, 0.22f, 0.3f, 1};
    static constexpr engine::Color kShade{0, 0, 0, 0.45f};
    static constexpr engine::Color kDim{0, 0, 0, 0.65f};
    static constexpr engine::Color kGold{0.98f, 0.76f, 0.18f, 1};
    static constexpr engine::Color kVideo{0.2f, 0.74f, 0.36f, 1};
    static constexpr engine::Color kDanger{0.86f, 0.26f, 0.3f, 1};
    static constexpr engine::Color kGun{0.3f, 0.46f, 0.92f, 1};
    static constexpr engine::Color kHeal{0.88f, 0.3f, 0.36f, 1};
    static constexpr engine::Color kSupport{0.26f, 0.7f, 0.86f, 1};
    static constexpr engine::Color kText{1, 1, 1, 1};
    static constexpr engine::Color kDarkText{0.12f, 0.1f, 0.08f, 1};

    /// A centred picture under `parent` (a plain rectangle when `sprite` is empty).
    static engine::Image* Picture(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                                  engine::Vec2 size, const std::string& sprite, engine::Color color);
    /// A centred label that lets pointers through.
    static engine::Text* Label(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                               engine::Vec2 size, const std::string& text, int fontSize,
                               engine::Color color = kText);
    /// A rounded button with a centred label child named "Text".
    static engine::Button* Button(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                                  engine::Vec2 size, const std::string& label, engine::Color color,
                                  int fontSize = 52, engine::Color textColor = kDarkText);
    /// A dimmed full-screen popup root with its window: `root` carries the popup component.
    static engine::GameObject* PopupWindow(engine::GameObject* root, engine::Vec2 size);
};

}  // namespace game
