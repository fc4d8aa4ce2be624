/*
 * Creates interface nodes by composition: Node and Stretched make the bare rectangles, and the
 * other builders add images, texts or buttons to them. The last two functions convert between a
 * node's own space and canvas space, one reading a position and the other setting it.
 */
#include "game/ui/framework/UiBuild.h"

namespace game::ui {

using engine::GameObject;
using engine::RectTransform;

GameObject* CanvasObject(const std::string& name, GameObject* parent, int sortingOrder) {
    RectTransform* rect = RectTransform::Create(name, parent ? &parent->transform() : nullptr);
    auto* canvas = rect->gameObject().AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    // Only a nested canvas is stretched, as a root canvas has no parent rectangle to fill.
    if (parent) rect->Stretch();
    return &rect->gameObject();
}

GameObject* Node(const std::string& name, GameObject* parent, engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                 engine::Vec2 position, engine::Vec2 size) {
    RectTransform* rect = RectTransform::Create(name, parent ? &parent->transform() : nullptr);
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->sizeDelta = size;
    // The position is measured from the anchors, so it is set after them.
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
    image->SetFillAmount(0);
    return image;
}

engine::Text* Label(GameObject* node, const std::string& text, int fontSize, engine::TextAnchor alignment) {
    auto* label = node->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = alignment;
    // The text lets touches through; otherwise a label covering a button would catch them first.
    label->raycastTarget = false;
    return label;
}

engine::Button* ButtonNode(const std::string& name, GameObject* parent, engine::Vec2 position,
                           engine::Vec2 size, const std::string& label) {
    GameObject* node = Node(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    node->AddComponent<engine::Image>()->color = {0.95f, 0.75f, 0.2f, 1};
    auto* button = node->AddComponent<engine::Button>();
    Label(Stretched("Text", node), label, 48);
    return button;
}

GameObject* PopupLayer(GameObject* canvas) {
    // The name must stay "Popups", because UIHelper::ShowPopUp looks the layer up by it and opens
    // nothing when it is not found.
    return Stretched("Popups", canvas);
}

engine::Vec2 CanvasPointOf(const GameObject& object) {
    // A node's local origin is its pivot, so mapping (0, 0) gives the pivot's place on the canvas.
    return RectTransform::LayoutOf(object).toCanvas.Apply({0, 0});
}

void PlaceAtCanvasPoint(RectTransform& node, engine::Vec2 point) {
    engine::Transform* parent = node.transform().GetParent();
    if (!parent) {
        // Without a parent the anchors go to the corner where canvas coordinates begin, so the
        // point can be used as it is.
        node.anchorMin = node.anchorMax = {0, 0};
        node.SetAnchoredPosition(point);
        return;
    }
    const engine::UiLayout layout = RectTransform::LayoutOf(parent->gameObject());
    engine::Vec2 pivot{0.5f, 0.5f};
    if (const auto* rect = parent->gameObject().GetComponent<RectTransform>()) pivot = rect->pivot;
    // With the anchors on the parent's pivot, the anchored position equals the parent's local
    // coordinates. For an unscaled, unrotated parent with its pivot at (540, 960), the canvas
    // point (640, 900) becomes (100, -60).
    node.anchorMin = node.anchorMax = pivot;
    node.SetAnchoredPosition(layout.toCanvas.Inverse().Apply(point));
}

}  // namespace game::ui
