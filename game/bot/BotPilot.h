// The built-in player. It taps to start, steers only through the stick's pointer events (as a finger
// would: press, drag, release), never touching the player or an enemy itself, and reports each level's
// result. Its way of playing: go for the nearest enemy along unseen cells to a spot within sword reach
// (which mostly means from behind), get out of sight when a cone is about to cover it, and when no
// unseen cell is near, let go of the stick so that the disguise (if the run has it) hides it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/bot/BotPlanner.h"
#include "game/bot/LevelResult.h"
#include "game/gameplay/GameState.h"

namespace game {

class Enemy;
class LevelController;
class PlayerController;

class BotPilot : public engine::Component {
public:
    /// Seconds it waits before tapping to play, as a person would.
    static constexpr float kTapDelay = 0.5f;
    /// Frames between two plans (a plan is made sooner when the path runs out).
    static constexpr int kPlanEvery = 6;
    /// An enemy that has seen the bot is charged when it is at most this far along the way, metres;
    /// otherwise the bot gets out of its sight.
    static constexpr float kChargeReach = 7;
    /// The player's sword reaches an enemy this close, metres (the weapon sphere and the enemy's body).
    static constexpr float kStrikeReach = 2.3f;
    /// Within this distance of an enemy about to look our way the bot does not walk, metres.
    static constexpr float kTurnReach = 5;
    /// Seconds its spot must have been out of every look before it leaves its disguise to walk on.
    static constexpr float kCalm = 0.5f;
    /// How far about its centre the bot's spot is looked at, metres.
    static constexpr float kSway = 0.25f;
    /// Seconds hidden where some look keeps coming back after which the bot slips away between two.
    static constexpr float kTrapped = 10;

    /// A level in play longer than this (game seconds) is given up as timed out.
    float levelTimeLimit = 600;
    /// After a level timed out the bot stops playing; off, it waits for the next level (someone else
    /// moves the run on).
    bool stopOnTimeout = true;
    /// Writes what it sees and plans to the debug log twice a second (for tuning the bot and the levels).
    bool trace = false;
    /// Hears every level result, in order.
    std::function<void(const LevelResult&)> onResult;

    const std::vector<LevelResult>& Results() const { return results_; }
    /// A level timed out: the bot stops playing.
    bool GaveUp() const { return gaveUp_; }
    /// "stage 1 level 3: 12.5 s, 4 enemies left" while a level is played, else "".
    std::string Status() const;

protected:
    void Awake() override;
    void Update() override;

private:
    void Observe(GAME_STATE state);
    void Play();
    /// Walks the current plan (holds still at its end).
    void Follow(const PlayerController& player);
    /// An enemy is within sword reach and none sees the bot's spot this instant, the sword being ready.
    bool StrikeChance(const PlayerController& player) const;
    /// Holds the stick at `deflection` (stick units, at most 1 long); presses first if needed.
    void Stick(engine::Vec2 deflection);
    void ReleaseStick();
    /// Lets go of the stick, so that the disguise hides the bot where it stands.
    void Hide(const PlayerController& player);
    /// The stick deflection that walks the avatar towards world direction `direction` (flat).
    engine::Vec2 DeflectionFor(engine::Vec3 direction, float magnitude) const;
    engine::Vec3 PursuitPoint(engine::Vec3 from) const;
    void Trace(const PlayerController& player, bool exposed) const;
    /// The nearest live enemy that has the player in its sights, or nullptr.
    const Enemy* Seer(const PlayerController& player) const;

    std::vector<LevelResult> results_;
    bool gaveUp_ = false;
    GAME_STATE last_ = GAME_STATE::GAME_COMPLETE;
    double waitingSince_ = -1;  // when the tap-to-play button was first seen
    LevelResult current_;
    double playStart_ = 0;
    bool levelOpen_ = false;  // a level is being played and has no result yet

    engine::Ref<LevelController> level_;
    BotPlanner planner_;
    BotPlanner::Plan plan_;
    int framesToPlan_ = 0;
    double lastLook_ = 0;
    double lastThreat_ = -100;  // when its spot was last in some look
    double troubledSince_ = 0;  // since when its spot has never been out of every look for long

    bool pressed_ = false;
    long releasedAt_ = -100;  // frame of the last release
    engine::Vec2 base_;       // screen pixels where the finger went down
    engine::Vec2 finger_;     // where it is now
};

}  // namespace game
