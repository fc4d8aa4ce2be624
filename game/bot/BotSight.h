// What the bot fears: every place an enemy sees now or is about to see, as sectors on the floor (an apex,
// a facing, a half-angle and a reach), each a little wider and longer than the enemy's own sight. A place
// a sector covers and no wall hides from its apex is dangerous.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/base/Math.h"

namespace game {

class Enemy;

class BotSight {
public:
    /// Extra half-angle and reach the bot keeps from a cone, degrees and metres.
    static constexpr float kAngleMargin = 16;
    static constexpr float kRangeMargin = 1.5f;
    /// The smaller extra reach kept from an enemy at its post (it never walks, so only the bot's own
    /// sway counts), metres.
    static constexpr float kPostRangeMargin = 0.4f;
    /// How close to an enemy is too close whatever its facing, beyond its touch range, metres.
    static constexpr float kTouchMargin = 0.35f;
    /// Over how long an enemy's walking speed is averaged, seconds.
    static constexpr float kWalkSmoothing = 0.04f;
    /// How far ahead an enemy's walk is foreseen, seconds.
    static constexpr float kLookAhead = 0.6f;
    /// How long before a waiting enemy turns to its next point that turn is feared, seconds.
    static constexpr float kTurnWarning = 1.2f;
    /// How long after a boss gets where it ran it is feared all round: it turns to its route at once.
    static constexpr float kAfterRun = 1.5f;
    /// How long after a walker's wait at a point ends its look-around is still feared, seconds: its
    /// cone may snap to where it last faced before it turns to the next point.
    static constexpr float kAfterWait = 0.6f;

    struct Sector {
        engine::Vec3 apex;
        engine::Vec3 forward;  ///< unit, flat
        float cosHalf = -1;    ///< -1: every direction
        float range = 0;
        const Enemy* enemy = nullptr;
        bool now = false;   ///< the enemy sees there as it stands; else it is about to
        bool post = false;  ///< the enemy keeps its post (it turns but never walks)
    };

    /// Takes in the live enemies as they stand this frame (their walking speed comes from where they
    /// stood at the previous look, `dt` seconds ago).
    void Look(float dt);
    const std::vector<Sector>& Sectors() const { return sectors_; }
    /// 2 when a sector of what the enemies see now covers `p` with no wall in between, 1 when only one of
    /// what they are about to see does, 0 when none.
    int Danger(engine::Vec3 p) const;
    bool Dangerous(engine::Vec3 p) const { return Danger(p) > 0; }
    /// The first sector that makes `p` dangerous, or nullptr (for the bot's trace).
    const Sector* Threat(engine::Vec3 p) const;
    /// Some enemy would see a person at `p` right now: its cone as it faces this moment, or its touch
    /// range, a little widened (what matters the instant the bot comes out of hiding to strike).
    static bool SeenNow(engine::Vec3 p);
    /// Some enemy walks towards `p`, facing it, from within a little more than its reach: walls or not,
    /// what hides `p` from it now may not as it comes round them.
    bool Approaching(engine::Vec3 p) const;
    /// Where the enemy will be in `seconds` if it walks on as it does now.
    engine::Vec3 Ahead(const Enemy& enemy, float seconds) const;

private:
    void Add(const Enemy& e, engine::Vec3 apex, engine::Vec3 forward, float halfDegrees, float range,
             bool now = false);
    bool atPost_ = false;  // the enemy being added keeps its post

    struct Track {
        engine::Vec3 position;
        engine::Vec3 velocity;
        bool running = false;    ///< a boss on its way to its hiding route
        float sinceRun = 1e9f;   ///< seconds since it got there
        bool waiting = false;    ///< waits at a patrol point
        float sinceWait = 1e9f;  ///< seconds since its last wait ended
    };
    std::vector<Sector> sectors_;
    std::map<uint64_t, Track> tracks_;  ///< by enemy id
};

}  // namespace game
