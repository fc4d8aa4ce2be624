// The one vocabulary every interface builder speaks, scenes and popup templates alike: canvases, anchored
// nodes, pictures, labels and buttons in the game's look (white text on dark panels, gold for money and the
// main action, green for what a video pays), so a builder reads like a layout and every screen reads alike.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/framework/PopupUI.h"

namespace game::ui {

inline constexpr engine::Color kPanel{0.11f, 0.12f, 0.17f, 0.94f};
inline constexpr engine::Color kPanelLight{0.2f, 0.22f, 0.3f, 1};
inline constexpr engine::Color kShade{0, 0, 0, 0.45f};
inline constexpr engine::Color kDim{0, 0, 0, 0.65f};
inline constexpr engine::Color kGold{0.98f, 0.76f, 0.18f, 1};
inline constexpr engine::Color kVideo{0.2f, 0.74f, 0.36f, 1};
inline constexpr engine::Color kDanger{0.86f, 0.26f, 0.3f, 1};
inline constexpr engine::Color kGun{0.3f, 0.46f, 0.92f, 1};
inline constexpr engine::Color kHeal{0.88f, 0.3f, 0.36f, 1};
inline constexpr engine::Color kSupport{0.26f, 0.7f, 0.86f, 1};
inline constexpr engine::Color kText{1, 1, 1, 1};
inline constexpr engine::Color kDarkText{0.12f, 0.1f, 0.08f, 1};

/// A root canvas (or, under a parent object, a canvas child of it) covering the screen.
engine::GameObject* CanvasObject(const std::string& name, engine::GameObject* parent, int sortingOrder);
/// An interface node under `parent` with the given anchors, anchored position and size.
engine::GameObject* Node(const std::string& name, engine::GameObject* parent, engine::Vec2 anchorMin,
                         engine::Vec2 anchorMax, engine::Vec2 position, engine::Vec2 size);
/// A node covering its parent exactly.
engine::GameObject* Stretched(const std::string& name, engine::GameObject* parent);
/// A stretched plain image of one colour (a backdrop or a dimmer).
engine::Image* FullScreenImage(const std::string& name, engine::GameObject* parent, engine::Color color);
/// Makes `node` a horizontal bar that fills from the left, starting empty.
engine::Image* FilledImage(engine::GameObject* node, engine::Color color);
/// Gives an existing node a text that lets pointers through (the engine's grey unless coloured).
engine::Text* AddLabel(engine::GameObject* node, const std::string& text, int fontSize,
                       engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);

/// Shows the text of `key` on `label` in the player's language, its "{0}", "{1}"... filled with `args`; a
/// translation longer than the layout's text shrinks to fit the label's box (down to half the size) rather
/// than spill out of it.
engine::Text* Localize(engine::Text* label, const std::string& key, std::vector<std::string> args = {});
/// The label of a button made by Button, shown in the player's language.
engine::Button* Localize(engine::Button* button, const std::string& key);

/// A centred picture under `parent` (a plain rectangle when `sprite` is empty) that lets pointers through.
engine::Image* Picture(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                       engine::Vec2 size, const std::string& sprite, engine::Color color);
/// A centred label that lets pointers through.
engine::Text* Label(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                    engine::Vec2 size, const std::string& text, int fontSize, engine::Color color = kText);
/// A rounded button with a centred label child named "Text".
engine::Button* Button(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                       engine::Vec2 size, const std::string& label, engine::Color color, int fontSize = 52,
                       engine::Color textColor = kDarkText);
/// The quiet "No thanks" button of the choice that costs nothing.
engine::Button* NoThanksButton(engine::GameObject* parent, engine::Vec2 position);

/// The small round close button in the top right corner of a popup's `window`.
engine::Button* CloseButton(engine::GameObject* window);

/// The stretched "Popups" layer that popups opened by name go under.
engine::GameObject* PopupLayer(engine::GameObject* canvas);
/// A dimmed full-screen popup root's centred window panel; `root` carries the popup component.
engine::GameObject* PopupWindow(engine::GameObject* root, engine::Vec2 size);

/// The start of every popup template: a root covering the screen named `name`, carrying the popup
/// component T, dimmed, with a centred window of `windowSize` that scales up when the popup opens.
/// The template builds its parts under `popup->window`.
template <class T>
T* NewPopup(const std::string& name, engine::Vec2 windowSize) {
    engine::GameObject* root = Stretched(name, nullptr);
    auto* popup = root->AddComponent<T>();
    popup->animate = PopUpAnimate::SCALEUP;
    popup->window = PopupWindow(root, windowSize);
    return popup;
}

/// Where the object's pivot lies on its canvas, canvas units: what the interface means by an element's
/// position on the screen (a starting point for flying coins, the end of an arrow).
engine::Vec2 CanvasPointOf(const engine::GameObject& object);
/// Anchors `node` at its parent's pivot and moves it so that its pivot lies at canvas point `point`.
void PlaceAtCanvasPoint(engine::RectTransform& node, engine::Vec2 point);

}  // namespace game::ui
