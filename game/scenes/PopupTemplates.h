// Templates of the popups between two runs, registered under "Prefabs/Popups/" (continue, pause, boss
// reward, unlock character, rating), and the pick-item popup that a stage scene holds itself.
#pragma once

#include "engine/core/GameObject.h"

namespace game {

class PopupTemplates {
public:
    /// Registers every template by its resource path.
    static void Register();
    /// The pick-item popup, built inactive: the stage scene places it, the game panel brings it up.
    static engine::GameObject* BuildPickItemPopup();
};

}  // namespace game
