#include "game/ui/game/ArrowPanel.h"

namespace game {

void ArrowPanel::DeactiveDirectionArrow(int arrowTimer) {
    if (directionArrow) directionArrow->SetActive(false);
    timeArrow = static_cast<float>(arrowTimer);
}

}  // namespace game
