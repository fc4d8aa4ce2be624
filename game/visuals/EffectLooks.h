// The looks of what flies and flashes: bullets as glowing streaks (the player's cyan, the enemies'
// orange) with a glow on the floor below; a hit's burst; a kill's bigger burst of shards; the revolver's
// muzzle flash and the tracer its shot leaves; the sword's slash, a white arc; the heal's green rising
// crosses; the seen-marker, a red "!" over the enemy's head; the shield's bubble and the revival's golden
// glow. Each builds under a node made by the template that owns its behaviour.
#pragma once

#include "engine/core/GameObject.h"

namespace game {

class EffectLooks {
public:
    static void Bullet(engine::GameObject* bullet, bool playerSide);
    static void Hit(engine::GameObject* effect);
    /// A flash, a ring on the floor and shards flying out from a body's chest, the node at its feet.
    static void KillBurst(engine::GameObject* effect);
    /// A flash at the muzzle, its node's +z the way the shot goes.
    static void MuzzleFlash(engine::GameObject* effect);
    /// A bright line from its node along +z for one unit: the node's z scale is the shot's length.
    static void Tracer(engine::GameObject* effect);
    static void Slash(engine::GameObject* effect);
    static void Heal(engine::GameObject* effect);
    static void SeenMarker(engine::GameObject* marker);
    /// A bubble round the player (`player`'s child), hidden until the shield is on.
    static engine::GameObject* Shield(engine::GameObject* player);
    /// A golden glow at the player's feet, hidden until a revival shows it.
    static engine::GameObject* Revival(engine::GameObject* player);
};

}  // namespace game
