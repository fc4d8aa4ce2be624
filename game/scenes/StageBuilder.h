// Builds a stage scene ("Game0" ... "Game11"): the player (from the catalogue's character), the camera
// that follows it, the session manager with the stage's level templates, the weapon catalogue, and the
// canvas with the stick and the heads-up display. Objects are made in the order their
// first frames need: the camera and the player before the session places a level, the player before the
// panel (the session tells its subscribers in that order).
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/graphics/MeshRenderer.h"
#include "game/scenes/GameContent.h"

namespace game {

class PlayerModel;

class StageBuilder {
public:
    /// Where the camera sits from the player, metres: above and behind, looking down the map's -z.
    static constexpr engine::Vec3 kCameraOffset{0, 21, 10.5f};
    /// Where the player stands on the portrait screen, 0 bottom .. 1 top: in the upper half, so that the
    /// lower third, where the thumbs and the item buttons are, shows what the player leaves behind.
    static constexpr float kPlayerScreenHeight = 0.58f;
    /// Vertical field of view, degrees: narrow enough that walls at the screen's edges hardly lean.
    static constexpr float kCameraFieldOfView = 42;
    /// How the player shows where a wall hides it: a light cyan no floor, wall or guard is painted in.
    static constexpr engine::Color kPlayerSilhouette{0.45f, 0.9f, 1.0f, 0.8f};

    /// The scene of one stage in `theme`; `levelTemplates` are the resource paths of its levels in play
    /// order.
    static void Build(const std::vector<std::string>& levelTemplates, const GameContent& content,
                      const StageTheme& theme);
    /// The figure a character is drawn as, under `rig` (metres, feet at its origin): the body, every
    /// character's accessory and a model per sword and gun level, listed in `model`. Returns the body,
    /// whose material takes the character's colour. The level's avatar and the home screen's turntable
    /// show the same figure.
    static engine::MeshRenderer* BuildFigure(engine::GameObject* rig, PlayerModel& model,
                                             const GameContent& content);
    /// The avatar with its model, weapons, attack sphere and forms (its disguise the theme's), at the
    /// origin.
    static engine::GameObject* BuildPlayer(const GameContent& content, const StageTheme& theme);
};

}  // namespace game
