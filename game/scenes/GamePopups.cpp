/*
 * Keeps a constant table pairing popup names with the functions that build their templates, and
 * hands it out as a read-only view.
 */
#include "game/scenes/GamePopups.h"

#include "game/ui/framework/MessagePopup.h"
#include "game/ui/game/BossRewardPopup.h"
#include "game/ui/game/ContinuePopup.h"
#include "game/ui/game/PausePopup.h"
#include "game/ui/home/AdminPopup.h"
#include "game/ui/home/ExitPopUp.h"
#include "game/ui/home/RateUsPopup.h"
#include "game/ui/home/SettingPopup.h"
#include "game/ui/home/TutorialFinishPopup.h"
#include "game/ui/home/UnlockCharacterPopup.h"
#include "game/ui/home/UpdatePopup.h"

namespace game {
namespace {

// The rows hold function addresses, so the table itself builds no popup. Spelling counts in a name
// used as a path: "ExitPopUp" has a capital U, unlike its neighbours.
constexpr PopupTemplate kGamePopups[] = {
    {"MessagePopup", MessagePopup::BuildTemplate},
    {"ContinuePopup", ContinuePopup::BuildTemplate},
    {"PausePopup", PausePopup::BuildTemplate},
    {"BossRewardPopup", BossRewardPopup::BuildTemplate},
    {"UnlockCharacterPopup", UnlockCharacterPopup::BuildTemplate},
    {"RateUsPopup", RateUsPopup::BuildTemplate},
    {"SettingPopup", SettingPopup::BuildTemplate},
    {"UpdatePopup", UpdatePopup::BuildTemplate},
    {"TutorialFinishPopup", TutorialFinishPopup::BuildTemplate},
    {"ExitPopUp", ExitPopUp::BuildTemplate},
    {"AdminPopup", AdminPopup::BuildTemplate},
};

}  // namespace

// The span points into the static table, so it stays valid for the whole run.
std::span<const PopupTemplate> GamePopups() {
    return kGamePopups;
}

}  // namespace game
