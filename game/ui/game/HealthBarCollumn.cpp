/*
 * Builds a row of health segments and shows as many as there is health. Init creates one object
 * per point of maximum health, and SetHealth only switches these on or off, so a change of the
 * maximum needs a new Init.
 */
#include "game/ui/game/HealthBarCollumn.h"

#include "engine/ui/Image.h"

namespace game {

void HealthBarCollumn::Init(int maxHealth, int currentHealth) {
    if (!backgroundRect) return;
    // The player controller builds the bar once per player; a second build replaces the segments.
    for (auto& segment : listColImage)
        if (segment) engine::GameObject::Destroy(segment.Get());
    listColImage.clear();
    const float width = static_cast<float>(maxHealth) * kPitch + kPadding;
    backgroundRect->sizeDelta = {width, kPitch};
    for (int i = 0; i < maxHealth; ++i) {
        engine::RectTransform* segment =
            engine::RectTransform::Create(std::to_string(i + 1), &backgroundRect->transform());
        auto* image = segment->gameObject().AddComponent<engine::Image>();
        image->sprite = colSprite;
        image->color = colColor;
        image->raycastTarget = false;
        // Positions are measured from the bar's middle: `-width / 2` is the left edge, and each
        // further segment lies one pitch to the right.
        segment->SetAnchoredPosition({-width / 2 + kFirstCentre + kPitch * static_cast<float>(i), 0});
        segment->sizeDelta = FIXED_WIDTH_HEIGHT_COL;
        // With a maximum of 5 and a health of 3, segments 0 to 2 show while 3 and 4 exist but stay
        // hidden.
        segment->gameObject().SetActive(i < currentHealth);
        listColImage.emplace_back(&segment->gameObject());
    }
}

void HealthBarCollumn::SetHealth(int currentHealth) {
    for (size_t i = 0; i < listColImage.size(); ++i)
        if (listColImage[i]) listColImage[i]->SetActive(static_cast<int>(i) < currentHealth);
}

}  // namespace game
