// The testers' console, opened by repeated taps on the top bar's admin target: behind a password cover,
// switches for admin mode and the frame-rate readout, a jump to any stage and level, coin and item
// hacks, and a reset to a first launch. Closing it outside admin mode costs a rewarded video.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ui/framework/PopupUI.h"

namespace game {

class AdminPopup : public PopupUI<AdminPopup> {
public:
    /// Coins one tap of the money hack adds.
    static constexpr int kHackMoney = 10000;
    /// Count one tap of the items hack adds to every support item and every gun.
    static constexpr int kHackItems = 10;

    /// What the console needs from the run: the password (a setting; empty keeps the console locked), the
    /// number of levels of each stage scene, and the restart from the boot that the reset ends with.
    struct Setup {
        std::string password;
        std::vector<int> levelCounts;
        std::function<void()> restartFromBoot;
    };
    /// Hands the run's setup over; the start-up scene does it each time it is built.
    static void Configure(Setup setup);

    engine::Ref<engine::Toggle> tgAdmin;
    engine::Ref<engine::Toggle> tgFPS;
    engine::Ref<engine::Button> btnResetGame;
    engine::Ref<engine::Button> btnGoto;
    engine::Ref<engine::Text> txtGoto;
    engine::Ref<engine::InputField> tbStage;         ///< 1-based
    engine::Ref<engine::InputField> tbLevelOnStage;  ///< 1-based, inside the stage
    engine::Ref<engine::Button> btnHackMoney;
    engine::Ref<engine::Button> btnHackItems;
    engine::Ref<engine::Button> btnHackSkills;
    engine::Ref<engine::GameObject> panelPass;  ///< the password cover
    engine::Ref<engine::Button> btnOK;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::InputField> tbPass;  ///< masked; its text is never logged
    /// Why the last jump was refused; empty while nothing was refused.
    engine::Ref<engine::Text> txtNotice;

    /// The popup's template (AdminPopupTemplate.cpp).
    static engine::GameObject* BuildTemplate();

    void OnResetGameButtonClicked();
    void OnStageChangeValue(const std::string& val);
    void OnGotoStageButtonClicked();
    void OnHackMoneyButtonClicked();
    void OnHackSkillsButtonClicked();
    void OnHackItemsButtonClicked();
    void OnAdminToggleValueChanged(bool isOn);
    void OnFPSToogleValueChange(bool isOn);
    void OnOkButtonCLicked();
    void OnCloseAdminHackButtonClicked();

protected:
    void PopupAwake() override;

private:
    /// Shows the text of `key` (empty: none) under the jump.
    void Notice(const std::string& key, std::vector<std::string> args = {});
};

}  // namespace game
