// The bot's answers to the screens between and around its levels, given as a player would give them:
// with a second finger (the first one may hold the stick), only on buttons it can see on top, after a
// moment's look at each new choice. It picks a card before a level (and now and then a second one for a
// video), heals when hurt and fires the gun once a level, stocks up on heals in the pause popup while it
// can pay, watches a video to revive (twice a level at most, then no thanks), claims the boss reward with
// its video, closes the unlock popup and rates three stars; it leaves the update, settings, exit and
// tutorial-end popups by their way out. Every third level it goes home (with the hero button, or with
// the pause popup's home button when it is in there): it claims the daily gift (doubled when a video is
// ready), watches one video in the free gift, pages through the shop, buys a character or a weapon level
// it can afford, tries a character with a video every other visit, and fights.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class OnGameManager;

class BotScreens : public engine::Component {
public:
    /// Seconds (real time: a paused game still gets its answers) a new choice is looked at.
    static constexpr float kLookSeconds = 0.6f;
    /// Heal charges it keeps in stock when the money allows.
    static constexpr int kWantedHeals = 3;
    /// Revivals per level before it takes no thanks.
    static constexpr int kRevivalsPerLevel = 2;
    /// Game seconds into a level before it fires the gun.
    static constexpr float kGunAfter = 2;
    /// The pointer of its second finger.
    static constexpr int kFinger = 1;

    /// Levels (counted over the game) it leaves for the home screen: every third.
    static constexpr int kHomeEvery = 3;
    /// Characters it pages past on a visit.
    static constexpr int kPagesPerVisit = 3;

    /// It goes home now and then; the tour of every level, which plays each once in its turn, keeps it
    /// out of the home screen, whose trials and purchases would change the levels it is there to judge.
    bool visitsHome = true;

    /// What it tapped, in order: "<popup or panel>/<button>".
    const std::vector<std::string>& Taps() const { return taps_; }
    /// Home screens it reached, and what it bought and tried there.
    int HomeVisits() const { return homeVisits_; }
    int Purchases() const { return purchases_; }
    int Trials() const { return trials_; }

protected:
    void Awake() override;
    void Update() override;

private:
    /// A button to press, its name for the record, and what pressing it settles for the bot.
    struct Choice {
        engine::GameObject* target = nullptr;
        std::string what;
        std::function<void()> tapped;
        float look = kLookSeconds;  ///< seconds it looks before the tap
    };
    /// What this frame's screens ask for (no target: nothing).
    Choice Choose();
    /// The small popups that ask nothing of a run (update, settings, exit, tutorial end): it leaves them.
    static Choice ChooseSmallPopup();
    Choice ChooseInPlay();
    Choice ChooseAtHome();
    /// A home visit is due from the level in hand (one per level counted over the game).
    bool HomeDue() const;
    /// The answers of the home screen's gift and shop popups, one of which is open.
    Choice ChooseInGifts();
    /// A new level (or a new try of it) resets what it did in the last one.
    void NoteLevel();

    std::vector<std::string> taps_;
    engine::Ref<engine::GameObject> looking_;  ///< the choice being looked at
    double lookingSince_ = 0;
    double quietUntil_ = 0;  ///< after a tap, a moment for the screen to answer

    engine::Ref<OnGameManager> session_;
    int revivals_ = 0;
    bool gunFired_ = false;
    bool paused_ = false;           ///< it opened the pause popup in this try of the level
    bool bought_ = false;           ///< it bought in the open pause popup
    engine::ObjectId videoCard_{};  ///< the pick popup in which it asked for a second card
    engine::ObjectId bossVideo_{};  ///< the boss reward popup whose video it asked for
    engine::ObjectId rated_{};      ///< the rating popup it answered
    double playStart_ = -1;

    int homeFromLevel_ = -1;        ///< the level it last left for the home screen
    engine::ObjectId homeShown_{};  ///< the home panel of the visit in hand
    int pagesLeft_ = 0;
    bool weaponsDone_ = false, tried_ = false, pricePressed_ = false;
    bool dailyOpened_ = false, freeGiftOpened_ = false;  ///< in the visit in hand
    engine::ObjectId freeGiftVideo_{};                   ///< the free-gift popup whose video it asked for
    int homeVisits_ = 0, purchases_ = 0, trials_ = 0;
};

}  // namespace game
