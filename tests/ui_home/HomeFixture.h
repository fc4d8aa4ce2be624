// The real game booted into a level, with the road to its home screen: the hero button.
#pragma once

#include "game/ui/home/HomePanel.h"
#include "ui_game/InGameFixture.h"

namespace ingametest {

class HomeScreenTest : public InGameTest {
protected:
    static game::HomePanel* Home() { return game::HomePanel::existing(); }
    /// The home scene is drawn and the loading screen gone.
    static bool AtHome() {
        game::FadePanel* fader = game::FadePanel::existing();
        return engine::SceneManager::GetActiveScene().GetName() == "Home" && Home() && fader &&
               !fader->canvas->IsActiveSelf();
    }
    void GoHome() {
        Tap(Panel()->btnSkin);
        ASSERT_TRUE(RunUntil(AtHome, 3)) << "the hero button did not reach a drawn home screen";
    }
};

}  // namespace ingametest
