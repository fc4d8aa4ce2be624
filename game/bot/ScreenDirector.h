// --screen NAME: takes a fresh run to one screen of the game with the taps a player would give, for the
// documentation's screenshots and the window build's pixel test. Once the screen has settled, Done()
// holds, and the window loop writes its screenshot and ends.
//   hud       the display in play, the arrow pointing
//   continue  the continue popup after a loss, both choices shown
//   pause     the pause popup, game time stopped
//   boss      the boss reward after a stage's last level, its choices shown
//   pick      the pick-item popup before the next level that offers it, the level before won
//   ad        the rewarded video of the continue popup, half-way through
//   admin     the testers' console, opened with eleven taps on the top bar's admin target and unlocked
//             with the run's adminPassword setting (without one it stays at the password cover)
//   home      the home screen reached with the hero button, on the first character still to obtain
//   home-owned, home-video, home-lock   the home screen paged to an owned, a video or a locked character
//   home-weapons   the home screen with its weapon panel open
//   home-fight     from the home screen back into the level with the fight button, waiting for its tap
//   settings  the settings popup, opened with the home screen's settings button, sound switched off
//   exit      the quit question, opened with the back key on the home screen
//   update    the update popup the first scene shows when a newer version is published (give the run a
//             remote configuration whose Versioning.LastVersion is newer, e.g. with --remote-config)
//   daily-day1     the daily gift opened for the first time, both claim buttons shown
//   daily-day9     the daily gift on day 9 of its calendar (the second week), day 8 claimed
//   freegift, shop the free-gift and the item-shop popups opened from the home screen
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class ScreenDirector : public engine::Component {
public:
    // The home screens come last, from Home on.
    enum class Screen {
        Hud,
        Continue,
        Pause,
        Boss,
        Pick,
        Ad,
        Admin,
        Update,
        Home,
        HomeOwned,
        HomeVideo,
        HomeLock,
        HomeWeapons,
        HomeFight,
        Settings,
        Exit,
        DailyDay1,
        DailyDay9,
        FreeGift,
        Shop
    };

    /// The screen named `name`, or nullopt.
    static std::optional<Screen> Parse(std::string_view name);
    /// "hud|continue|pause|boss|pick|ad|home|...": every name Parse takes.
    static const char* Names();

    Screen screen = Screen::Hud;
    /// The close button of an ad that has ended and waits for its close (a window's ad overlay), or null;
    /// tapped on every screen but the ad's. Connected by whoever made the ad network.
    std::function<const engine::GameObject*()> endedAdClose;
    /// What the admin screen types into the console's password cover; empty: it stops at the cover.
    std::string adminPassword;

    /// The screen has come and settled.
    bool Done() const { return done_; }

protected:
    void Awake() override;
    void Update() override;

private:
    /// Taps `object` with a finger (only once it lies on top where it is drawn).
    static bool Tap(const engine::GameObject* object);
    void Advance();
    /// The home screens' steps, from the hero button on.
    void AdvanceAtHome(double waited);
    /// The admin screen's steps, from the level waiting for its tap on.
    void AdvanceToConsole(double waited);
    bool AtHome() const { return screen >= Screen::Home; }

    /// The first step of the home screens.
    static constexpr int kHomeSteps = 10;
    /// Real seconds a home screen settles after its last tap; the daily gift's plain claim takes 3 s.
    double SettleSeconds() const;

    int step_ = 0;
    double stepSince_ = 0;  ///< real seconds: a paused game still settles
    bool done_ = false;
};

}  // namespace game
