// What the player looks like: the figure in the character's colour with a face, a ring on the floor that
// marks the player among the enemies, a soft shadow, and each character's accessory, which (with the
// colour) tells the twelve of the catalogue apart: Shade's red scarf, Ronin's straw hat, Viper's hood,
// Kunoichi's hair bun, Raven's beak, Ember's flame, Frost's ice crown, Phantom's mask and cape,
// Tempest's headband, Dragon's horns, Oni's golden horns and mask, Specter's halo. The disguise is the
// stage theme's: a barrel, or one of the props the stage is furnished with; the hidden form a faint
// shimmer only the player sees.
#pragma once

#include "engine/core/GameObject.h"
#include "game/content/Catalogue.h"
#include "game/content/StageThemes.h"

namespace game {

class CharacterLooks {
public:
    /// The avatar's figure under `rig` (metres, feet at its origin, facing +z) with its face, ring and
    /// shadow; returns the figure, whose material is its own so that the character's colour can be set.
    static engine::GameObject* Body(engine::GameObject* rig);
    /// The accessory of `character` (by its id) as a new child of `parent`, hidden until chosen.
    static engine::GameObject* Accessory(engine::GameObject* parent, const CharacterConfig& character);
    /// The disguise of `theme` shown in place of the avatar, hidden until then.
    static engine::GameObject* Disguise(engine::GameObject* player, const StageTheme& theme);
    /// The shimmer of the invisible form, hidden until then.
    static engine::GameObject* Shimmer(engine::GameObject* player);
};

}  // namespace game
