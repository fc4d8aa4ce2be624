/*
 * Lays out one list row from its index and returns pointers to the parts a caller fills or wires;
 * the row carries no behaviour of its own.
 */
#include "game/ui/home/ItemRowTemplate.h"

#include "engine/ui/RectTransform.h"
#include "game/ui/framework/UiBuild.h"

namespace game {

ItemRowParts BuildItemRow(engine::GameObject* content, int index, const std::string& action,
                          engine::Color color) {
    // The half step puts the row's centre in the middle of its slot: index 0 gives -90, index 1
    // gives -270.
    const float y = -kItemRowPitch * (static_cast<float>(index) + 0.5f);
    ItemRowParts parts;
    // Anchored to the top edge of `content`, hence the negative offsets. A height of 160 in a
    // pitch of 180 leaves 20 between rows.
    parts.row = ui::Node("Row" + std::to_string(index), content, {0.5f, 1}, {0.5f, 1}, {0, y},
                         {kItemRowWidth, kItemRowPitch - 20});
    auto* back = parts.row->AddComponent<engine::Image>();
    back->sprite = "panel";
    back->color = ui::kPanelLight;
    // The backing is decoration and should not catch touches.
    back->raycastTarget = false;
    parts.icon = ui::Picture("Icon", parts.row, {-330, 0}, {130, 130}, "", {1, 1, 1, 1});
    auto* badge = ui::Picture("Badge", parts.row, {-272, -46}, {72, 72}, "round", ui::kPanel);
    parts.txtCount = ui::Label("TxtCount", &badge->gameObject(), {0, 0}, {72, 60}, "0", 36);
    parts.txtName = ui::Localize(ui::Label("TxtName", parts.row, {-60, 0}, {330, 70}, "", 48), "");
    parts.button = ui::Button("Btn", parts.row, {265, 0}, {280, 120}, action, color, 50);
    // Asleep yet under a template being built: found whether awake or not.
    parts.txtAction = parts.button->gameObject().GetComponentInChildren<engine::Text>(true);
    return parts;
}

}  // namespace game
