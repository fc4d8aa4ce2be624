// The strip at the top of the home and stage scenes: the money, the pause button (stage scenes, while
// play runs) and the admin tap target. It shows every change of the money in one of two ways: a count-up
// of the amount over half a second, and five coins flying from where the money was earned to the money
// icon, each landing with a small punch of the icon. It also floats a short warning over a video button
// pressed while no video can be shown.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/FastSingleton.h"
#include "game/gameplay/ITopBarManager.h"

namespace game {

class TopBarManager : public FastSingleton<TopBarManager>, public ITopBarManager {
public:
    static constexpr float countTextTime = 0.5f;  ///< seconds of the count-up (real time)
    static constexpr int moneyEffectCount = 5;    ///< coins per money effect
    /// Seconds: flight of one coin, upper bound of the stagger step, and the icon's punch.
    static constexpr float moneyEffectTime = 0.1f;
    /// Seconds the bar belongs to the popup layer during a money effect.
    static constexpr float kRaisedSeconds = 2;
    /// Taps on the admin target that open the admin popup.
    static constexpr int kAdminTaps = 11;

    engine::Vec3 moneypunch{1.05f, 1.05f, 1};
    engine::Ref<engine::Text> txtCurrency;
    engine::Ref<engine::Text> txtAdIsNot;  ///< "no video" warning, its wording set in the scene
    engine::Ref<engine::Image> imgCurrency;
    engine::Ref<engine::Button> btnAdmin;
    engine::Ref<engine::Button> btnPause;
    /// The popup layer: the bar moves into it during a money effect so that it draws above popups.
    engine::Ref<engine::Transform> popupsTransform;
    engine::Ref<engine::Transform> parentTransform;  ///< the bar's normal parent
    int countAdmin = 0;
    int currentCurrency = 0;  ///< where the next count-up starts; 0 until the first display

    /// Shows or hides the pause button.
    void ActivePauseButton(bool isActive = true);
    /// Counts up to the stored money over countTextTime, or (false) shows it at once.
    void UpdateCurrencyText(bool countEffect = true) override;
    /// Five coins fly from canvas point (position.x, position.y) to the money icon, starting at local
    /// scale `scale`.
    void MoneyEffect(engine::Vec3 position, engine::Vec3 scale) override;
    /// Floats the "no video" warning up from `target` for two seconds.
    void ShowAdWarning(engine::Transform& target);
    /// Punches the money icon once.
    void ScaleIcon();

    void OnButtonPauseClicked();
    void OnAdminButtonClicked();

protected:
    void SingletonAwake() override;

private:
    void ShowCurrency(int amount);
    engine::Routine IEUpdateCurrencyText();
    void FlyCoin(engine::Vec2 from, engine::Vec3 scale);
    engine::Routine IEMoneyEffect(engine::Vec2 from, engine::Vec3 scale, int siblingIndex);
    engine::Routine IEPause();
};

}  // namespace game
