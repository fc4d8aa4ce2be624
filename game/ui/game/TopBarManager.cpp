/*
 * Shows the stored money and plays the effects around it, and handles the pause and admin buttons.
 * The amount itself lives in the user data; currentCurrency only remembers what was last settled
 * on screen, so that a count-up knows where to begin. Coins, icon punches and the warning run as
 * tweens whose OnKill handlers do the tidying, so ending a tween early still leaves the bar in
 * order. Pausing has two steps: the session is paused at once, and time stops half a second later
 * if it is still paused.
 */
#include "game/ui/game/TopBarManager.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "game/core/DataManager.h"
#include "game/core/GameRandom.h"
#include "game/gameplay/OnGameManager.h"
#include "game/services/audio/SoundManager.h"
#include "game/ui/framework/UIHelper.h"
#include "game/ui/framework/UiBuild.h"
#include "game/util/Extensions.h"
#include "game/util/MonobehaviourExtension.h"

namespace game {
namespace {

constexpr const char* kAdWarningId = "adwarning";
/// World units the "no video" warning rises.
constexpr float kAdWarningRise = 10;
constexpr float kAdWarningSeconds = 2;

int StoredMoney() {
    return DataManager::instance()->userData.Currency;
}

/// A draw from [0, 1) of the run's seeded random sequence.
float Uniform01() {
    // With a 64-bit draw the shift leaves the top 24 bits, which a float holds exactly, so the
    // largest result stays just below 1.
    return static_cast<float>(GameRandom::Next() >> 40) / static_cast<float>(1ull << 24);
}

}  // namespace

void TopBarManager::SingletonAwake() {
    if (txtAdIsNot) txtAdIsNot->gameObject().SetActive(false);
    ActivePauseButton(false);
    if (btnAdmin) btnAdmin->onClick.AddListener([this] { OnAdminButtonClicked(); });
    if (btnPause) btnPause->onClick.AddListener([this] { OnButtonPauseClicked(); });
    // A parent set in the scene wins; otherwise the present one is remembered, so that MoneyEffect
    // can bring the bar back to it.
    if (!parentTransform) parentTransform = transform().GetParent();
    countAdmin = 0;
    // On a fresh bar currentCurrency is 0, so a stored 300 is counted up from 0 to 300.
    UpdateCurrencyText(true);
}

void TopBarManager::ActivePauseButton(bool isActive) {
    if (btnPause) btnPause->gameObject().SetActive(isActive);
}

void TopBarManager::ShowCurrency(int amount) {
    if (txtCurrency) txtCurrency->text = Extensions::ToFormattedString(amount);
}

void TopBarManager::UpdateCurrencyText(bool countEffect) {
    if (countEffect) {
        StartCoroutine(IEUpdateCurrencyText());
        return;
    }
    // The remembered amount is updated here too, or the next count-up would start from an outdated
    // figure.
    currentCurrency = StoredMoney();
    ShowCurrency(currentCurrency);
}

engine::Routine TopBarManager::IEUpdateCurrencyText() {
    // The change is fixed at the start. Going from 100 to 600, it is 500, and after 0.25 of the
    // 0.5 seconds the text shows 350. A negative change counts down the same way.
    const int change = StoredMoney() - currentCurrency;
    const double start = engine::Time::realtimeSinceStartup();
    for (double elapsed = 0; elapsed < countTextTime;
         elapsed = engine::Time::realtimeSinceStartup() - start) {
        // Single precision and halves to even, as the shown steps have always been computed.
        const float step = static_cast<float>(elapsed / countTextTime) * static_cast<float>(change);
        ShowCurrency(currentCurrency + static_cast<int>(std::nearbyint(step)));
        co_await engine::WaitForFixedUpdate{};
    }
    // The money is read again, so the final figure is exact even if the amount changed during the
    // count.
    currentCurrency = StoredMoney();
    ShowCurrency(currentCurrency);
}

void TopBarManager::MoneyEffect(engine::Vec3 position, engine::Vec3 scale) {
    // Read before the move, because the index belongs to the old parent and is needed to restore
    // the drawing order there.
    const int siblingIndex = transform().GetSiblingIndex();
    if (popupsTransform) {
        transform().SetParent(popupsTransform.Get(), false);
        // The child count already includes the bar, so this is the last place, drawn over its
        // siblings: with three popups present the count is 4 and the index 3.
        transform().SetSiblingIndex(transform().GetParent()->GetChildCount() - 1);
    }
    const engine::Vec2 from{position.x, position.y};
    for (int i = 0; i < moneyEffectCount; ++i) {
        // The random step is multiplied by i, so the first coin has no delay and flies at once,
        // while the fifth waits anything up to 0.4 seconds.
        const float delay = Uniform01() * moneyEffectTime * static_cast<float>(i);
        if (delay <= 0)
            FlyCoin(from, scale);
        else
            MonobehaviourExtension::ActionWaitForSeconds(this, delay,
                                                         [this, from, scale] { FlyCoin(from, scale); });
    }
    MonobehaviourExtension::ActionWaitForSeconds(this, kRaisedSeconds, [this, siblingIndex] {
        if (!parentTransform) return;
        transform().SetParent(parentTransform.Get(), false);
        transform().SetSiblingIndex(siblingIndex);
    });
}

void TopBarManager::FlyCoin(engine::Vec2 from, engine::Vec3 scale) {
    if (!imgCurrency) return;
    engine::Transform* parent = imgCurrency->transform().GetParent();
    engine::RectTransform* icon = engine::RectTransform::Create("iconEffect", parent);
    icon->sizeDelta = imgCurrency->rectTransform().sizeDelta;
    auto* image = icon->gameObject().AddComponent<engine::Image>();
    image->sprite = imgCurrency->sprite;
    image->color = imgCurrency->color;
    // The coin is decoration and must not catch taps meant for what lies under it.
    image->raycastTarget = false;
    // The coin is first put on the money icon only to read that spot as a local position, which
    // the tween needs as its target; then it is moved to its real start.
    ui::PlaceAtCanvasPoint(*icon, ui::CanvasPointOf(imgCurrency->gameObject()));
    const engine::Vec3 target = icon->transform().GetLocalPosition();
    ui::PlaceAtCanvasPoint(*icon, from);
    icon->transform().SetLocalScale(scale);
    if (scale != engine::Vec3::One())
        engine::DOScale(icon->transform(), engine::Vec3::One(), moneyEffectTime);
    const engine::Ref<engine::GameObject> coin = &icon->gameObject();
    const engine::Ref<TopBarManager> self = this;
    // However the flight ends (an enemy's death stops every tween), the coin lands and goes.
    engine::DOLocalMove(icon->transform(), target, moneyEffectTime).OnKill([coin, self] {
        if (coin) engine::GameObject::Destroy(coin.Get());
        if (self) self->ScaleIcon();
    });
}

void TopBarManager::ScaleIcon() {
    if (!imgCurrency) return;
    engine::Transform& icon = imgCurrency->transform();
    // Ending the running tween before resetting the scale matters when coins land close together:
    // a punch begun from a half-finished one would not return to scale 1.
    engine::Engine::Get().Tweens().KillTarget(&icon);
    icon.SetLocalScale(engine::Vec3::One());
    engine::DOPunchScale(icon, moneypunch, moneyEffectTime, 1, 1);
}

void TopBarManager::ShowAdWarning(engine::Transform& target) {
    if (!txtAdIsNot) return;
    // The previous warning is ended before the text is placed anew, because its OnKill hides the
    // text and hands it back to the bar, which would undo the steps below if it came later.
    engine::Engine::Get().Tweens().Kill(kAdWarningId);
    engine::Transform& warning = txtAdIsNot->transform();
    warning.SetParent(&target, false);
    warning.SetSiblingIndex(target.GetChildCount() - 1);
    ui::PlaceAtCanvasPoint(txtAdIsNot->rectTransform(), ui::CanvasPointOf(target.gameObject()));
    txtAdIsNot->gameObject().SetActive(true);
    const engine::Ref<TopBarManager> self = this;
    engine::DOLocalMoveY(warning, warning.GetLocalPosition().y + kAdWarningRise, kAdWarningSeconds)
        .SetId(kAdWarningId)
        .OnKill([self] {
            if (!self || !self->txtAdIsNot) return;
            self->txtAdIsNot->gameObject().SetActive(false);
            self->txtAdIsNot->transform().SetParent(&self->transform(), false);
        });
}

void TopBarManager::OnButtonPauseClicked() {
    SoundManager::instance()->PlayGameButton();
    // The state is set before the routine starts, since IEPause stops time only if it finds that
    // state half a second later.
    if (OnGameManager* session = OnGameManager::Instance()) session->GamePause();
    StartCoroutine(IEPause());
}

engine::Routine TopBarManager::IEPause() {
    co_await engine::WaitForSeconds{0.5f};
    // A player who chose to go on within the half second must not find the game frozen behind a closed
    // popup: time stops only while the run is still paused.
    const OnGameManager* session = OnGameManager::Existing();
    if (session && session->game_State == GAME_STATE::GAME_PAUSE) engine::Time::SetTimeScale(0);
}

void TopBarManager::OnAdminButtonClicked() {
    // Counting from 0, the first ten taps return here and the eleventh opens the popup.
    if (++countAdmin < kAdminTaps) return;
    countAdmin = -1;
    UIHelper::ShowPopUp("AdminPopup");
}

}  // namespace game
