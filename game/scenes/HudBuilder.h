// Builds the heads-up display of a stage scene on its canvas: the game panel with the tap-to-play
// screen, the item buttons and their neighbours, the top bar, the enemy count, the stage bar, the
// direction arrow, the health column over the player and the pick-item popup (inactive until a level
// offers it). Everything a thumb presses sits in the lower half, right side first; everything only read
// sits along the top. The layout is for the 1080 x 1920 portrait canvas, inside the safe area.
#pragma once

#include "engine/core/GameObject.h"
#include "game/scenes/GameContent.h"

namespace game {

class HudBuilder {
public:
    /// Size of an item button, canvas units.
    static constexpr float kItemButton = 210;
    /// Marks of the stage bar: at least as many as the longest stage has levels.
    static constexpr int kStageMarks = 8;

    /// The top bar of the stage and home scenes under `parent` (the safe area): the money, the pause
    /// button and the admin target; `popups` is the layer it rises into during a money effect.
    static void BuildTopBar(engine::GameObject* parent, engine::GameObject* popups);
    /// The display under `canvas`; `player` gets the health column, `popups` is the scene's popup layer,
    /// `theme` says what the disguise button and its lesson show.
    static void Build(engine::GameObject* canvas, engine::GameObject* player, engine::GameObject* popups,
                      const GameContent& content, const StageTheme& theme);
};

}  // namespace game
