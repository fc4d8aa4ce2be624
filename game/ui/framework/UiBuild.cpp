/*
 * Builds interface objects in layers: the node helpers create a rectangle and place it, the image
 * and label helpers add one component to such a node, and buttons and popup windows combine both.
 * Text that must follow the player's language is passed through Localize after its label exists.
 * The last two functions convert between an object's own space and canvas units, so that elements
 * under different parents can be placed relative to each other.
 */
#include "game/ui/framework/UiBuild.h"

#include <algorithm>

#include "game/util/LocalizedText.h"

namespace game::ui {

using engine::GameObject;
using engine::RectTransform;

namespace {

// Both anchors sit at the parent's centre, so `position` is the offset from there and `size` is
// the node's real size, whatever the parent measures.
GameObject* Centred(const std::string& name, GameObject* parent, engine::Vec2 position, engine::Vec2 size) {
    return Node(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

}  // namespace

GameObject* CanvasObject(const std::string& name, GameObject* parent, int sortingOrder) {
    RectTransform* rect = RectTransform::Create(name, parent ? &parent->transform() : nullptr);
    auto* canvas = rect->gameObject().AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    if (parent) rect->Stretch();
    return &rect->gameObject();
}

// `size` goes into sizeDelta, which is the node's size only when both anchors are equal; with
// anchors apart it is added to the span between them.
GameObject* Node(const std::string& name, GameObject* parent, engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                 engine::Vec2 position, engine::Vec2 size) {
    RectTransform* rect = RectTransform::Create(name, parent ? &parent->transform() : nullptr);
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(position);
    return &rect->gameObject();
}

GameObject* Stretched(const std::string& name, GameObject* parent) {
    RectTransform* rect = RectTransform::Create(name, parent ? &parent->transform() : nullptr);
    rect->Stretch();
    return &rect->gameObject();
}

engine::Image* FullScreenImage(const std::string& name, GameObject* parent, engine::Color color) {
    auto* image = Stretched(name, parent)->AddComponent<engine::Image>();
    image->color = color;
    return image;
}

engine::Image* FilledImage(GameObject* node, engine::Color color) {
    auto* image = node->AddComponent<engine::Image>();
    image->color = color;
    image->type = engine::ImageType::Filled;
    image->fillMethod = engine::FillMethod::Horizontal;
    // Owners raise the fill from here; without this a bar could show a load or a value before the
    // first update.
    image->SetFillAmount(0);
    return image;
}

engine::Text* AddLabel(GameObject* node, const std::string& text, int fontSize,
                       engine::TextAnchor alignment) {
    auto* label = node->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = alignment;
    label->raycastTarget = false;
    return label;
}

// The layout's font size becomes the upper limit, so set it before calling: a 54 label may shrink
// to 27. The lower limit is kept at 1 or more, since halving 1 in integers gives 0.
engine::Text* Localize(engine::Text* label, const std::string& key, std::vector<std::string> args) {
    label->bestFit = true;
    label->bestFitMaxSize = label->fontSize;
    label->bestFitMinSize = std::max(1, label->fontSize / 2);
    label->gameObject().AddComponent<LocalizedText>()->SetKey(key, std::move(args));
    return label;
}

engine::Button* Localize(engine::Button* button, const std::string& key) {
    // A button without a text child is returned unchanged, and the key is then not used.
    if (auto* label = button->gameObject().GetComponentInChildren<engine::Text>()) Localize(label, key);
    return button;
}

engine::Image* Picture(const std::string& name, GameObject* parent, engine::Vec2 position, engine::Vec2 size,
                       const std::string& sprite, engine::Color color) {
    auto* image = Centred(name, parent, position, size)->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->color = color;
    image->raycastTarget = false;
    return image;
}

engine::Text* Label(const std::string& name, GameObject* parent, engine::Vec2 position, engine::Vec2 size,
                    const std::string& text, int fontSize, engine::Color color) {
    engine::Text* label = AddLabel(Centred(name, parent, position, size), text, fontSize);
    label->color = color;
    return label;
}

// The label's box loses a margin on both sides, a tenth of the width but at most 24: a button 320
// wide leaves 272 for the text, one 110 wide leaves 88.
engine::Button* Button(const std::string& name, GameObject* parent, engine::Vec2 position, engine::Vec2 size,
                       const std::string& label, engine::Color color, int fontSize, engine::Color textColor) {
    GameObject* node = Centred(name, parent, position, size);
    auto* image = node->AddComponent<engine::Image>();
    image->sprite = "button";
    image->color = color;
    auto* button = node->AddComponent<engine::Button>();
    GameObject* text = Stretched("Text", node);
    // Clear of the rounded ends: a label that shrinks to fit stops short of the button's edge.
    text->GetComponent<RectTransform>()->sizeDelta.x = -2 * std::min(24.0f, size.x * 0.1f);
    AddLabel(text, label, fontSize)->color = textColor;
    return button;
}

engine::Button* NoThanksButton(GameObject* parent, engine::Vec2 position) {
    return Localize(
        Button("BtnNoThanks", parent, position, {420, 110}, "No thanks", kPanelLight, 46, {1, 1, 1, 0.85f}),
        "NO_THANKS");
}

engine::Button* CloseButton(GameObject* window) {
    constexpr float kSize = 110, kInset = 30;
    // Takes sizeDelta as the window's size, which holds for windows from PopupWindow because their
    // anchors coincide. For a window of 860 by 520 the inset is 55 + 30 = 85, so the button's
    // centre lies at (345, 175), 30 units clear of the top and right edges.
    const engine::Vec2 half = window->GetComponent<RectTransform>()->sizeDelta * 0.5f;
    const float inset = kSize / 2 + kInset;
    engine::Button* button = Button("BtnClose", window, {half.x - inset, half.y - inset}, {kSize, kSize},
                                    "\u2716", kPanelLight, 52, kText);
    button->GetComponent<engine::Image>()->sprite = "round";
    return button;
}

GameObject* PopupLayer(GameObject* canvas) {
    // UIHelper finds the layer by this exact name; under another name, popups opened without a
    // parent would not appear.
    return Stretched("Popups", canvas);
}

// The dimmer and the window are siblings under `root`, so moving or scaling the window leaves the
// dimmer covering the screen.
GameObject* PopupWindow(GameObject* root, engine::Vec2 size) {
    FullScreenImage("Dim", root, kDim);
    GameObject* window = Centred("Window", root, {0, 0}, size);
    auto* panel = window->AddComponent<engine::Image>();
    panel->sprite = "panel";
    panel->color = kPanel;
    return window;
}

// The pivot is the origin of an object's own space, so mapping (0, 0) to the canvas gives its
// position there.
engine::Vec2 CanvasPointOf(const GameObject& object) {
    return RectTransform::LayoutOf(object).toCanvas.Apply({0, 0});
}

// Under a parent, the point is taken back into the parent's space, whose origin is the parent's
// pivot. Anchoring the node at that pivot makes the anchored position equal to the result: with an
// unscaled, unrotated parent whose pivot is at (540, 960), point (600, 1000) becomes (60, 40).
void PlaceAtCanvasPoint(RectTransform& node, engine::Vec2 point) {
    engine::Transform* parent = node.transform().GetParent();
    if (!parent) {
        node.anchorMin = node.anchorMax = {0, 0};
        node.SetAnchoredPosition(point);
        return;
    }
    const engine::UiLayout layout = RectTransform::LayoutOf(parent->gameObject());
    // Used when the parent has no RectTransform to give a pivot.
    engine::Vec2 pivot{0.5f, 0.5f};
    if (const auto* rect = parent->gameObject().GetComponent<RectTransform>()) pivot = rect->pivot;
    node.anchorMin = node.anchorMax = pivot;
    node.SetAnchoredPosition(layout.toCanvas.Inverse().Apply(point));
}

}  // namespace game::ui
