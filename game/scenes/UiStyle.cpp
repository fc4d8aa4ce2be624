/*
 * Turns a name, place and size into ready-styled widgets, by making a node through the ui helpers
 * and then adding and colouring its components. Nodes are anchored and pivoted at 0.5, so
 * positions count from the parent's centre. Callers get back the component or node they are likely
 * to go on changing.
 */
#include "game/scenes/UiStyle.h"

#include "game/ui/framework/UiBuild.h"

namespace game {

engine::Image* UiStyle::Picture(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                                engine::Vec2 size, const std::string& sprite, engine::Color color) {
    auto* image =
        ui::Node(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size)->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->color = color;
    // A picture often lies on top of a button and must not swallow its taps.
    image->raycastTarget = false;
    return image;
}

engine::Text* UiStyle::Label(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                             engine::Vec2 size, const std::string& text, int fontSize, engine::Color color) {
    engine::Text* label =
        ui::Label(ui::Node(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size), text, fontSize);
    label->color = color;
    return label;
}

engine::Button* UiStyle::Button(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                                engine::Vec2 size, const std::string& label, engine::Color color,
                                int fontSize, engine::Color textColor) {
    engine::GameObject* node = ui::Node(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    // Unlike in Picture, raycastTarget is left alone here, since this image is the surface that
    // receives the press.
    auto* image = node->AddComponent<engine::Image>();
    image->sprite = "button";
    image->color = color;
    auto* button = node->AddComponent<engine::Button>();
    ui::Label(ui::Stretched("Text", node), label, fontSize)->color = textColor;
    return button;
}

// Returns the window, not the root, so contents are laid out from the window's centre. The dim
// layer is made first to lie behind it.
engine::GameObject* UiStyle::PopupWindow(engine::GameObject* root, engine::Vec2 size) {
    ui::FullScreenImage("Dim", root, kDim);
    engine::GameObject* window = ui::Node("Window", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    auto* panel = window->AddComponent<engine::Image>();
    panel->sprite = "panel";
    panel->color = kPanel;
    return window;
}

}  // namespace game
