// Small builders for the interface parts of scenes and templates: canvases, anchored nodes, images
// and texts, so a builder reads like a layout.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game::ui {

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
engine::Text* Label(engine::GameObject* node, const std::string& text, int fontSize,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
/// A button with an image and a centred label child named "Text".
engine::Button* ButtonNode(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                           engine::Vec2 size, const std::string& label);
/// The stretched "Popups" layer that popups opened by name go under.
engine::GameObject* PopupLayer(engine::GameObject* canvas);

/// Where the object's pivot lies on its canvas, canvas units: what the interface means by an element's
/// position on the screen (a starting point for flying coins, the end of an arrow).
engine::Vec2 CanvasPointOf(const engine::GameObject& object);
/// Anchors `node` at its parent's pivot and moves it so that its pivot lies at canvas point `point`.
void PlaceAtCanvasPoint(engine::RectTransform& node, engine::Vec2 point);

}  // namespace game::ui
