// The templates gameplay spawns by resource path: bullets, hit and slash effects, the revolver's shot, the
// seen-marker, the heal effect and the lighting setups of the levels.
#pragma once

namespace game {

class GameplayTemplates {
public:
    static constexpr const char* PlayerBullet = "Prefabs/Bullets/PlayerBullet";
    static constexpr const char* EnemyBullet = "Prefabs/Bullets/EnemyBullet";
    static constexpr const char* HitEffect = "Prefabs/Effects/Hit";
    static constexpr const char* SlashEffect = "Prefabs/Effects/Slash";
    static constexpr const char* MuzzleFlash = "Prefabs/Effects/MuzzleFlash";
    static constexpr const char* Tracer = "Prefabs/Effects/Tracer";
    static constexpr const char* HealEffect = "Prefabs/Effects/Heal";
    static constexpr const char* SeenMarker = "Prefabs/Markers/Seen";

    /// Registers every template above and "Lights/Day", "Lights/Dusk", "Lights/Night".
    static void Register();
};

}  // namespace game
