/*
 * Shows one support item in its row and hands each press to the item, redrawing the row only when
 * the item reports that one was added.
 */
#include "game/ui/home/SupportItemUI.h"

#include <string>

#include "game/util/LocalizedText.h"

namespace game {

void SupportItemUI::Setup(const SupportItem& item) {
    data = item;
    SetupUI();
}

void SupportItemUI::SetupUI() {
    if (icon) icon->sprite = data.GetPreview();
    if (txtName) LocalizedText::Show(*txtName, LocalizedText::NameKey(data.name));
    if (txtCount) txtCount->text = std::to_string(data.GetCount());
}

void SupportItemUI::OnAddButtonClicked() {
    data.Add(
        [this](bool added) {
            if (added) SetupUI();
        },
        1);
}

}  // namespace game
