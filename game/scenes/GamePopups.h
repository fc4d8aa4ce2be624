// The table of every popup the game opens by name ("Prefabs/Popups/" + name). A popup is its component and
// its template side by side in the popup's own module, and one row here.
#pragma once

#include <span>

#include "game/ui/framework/UIHelper.h"

namespace game {

std::span<const PopupTemplate> GamePopups();

}  // namespace game
