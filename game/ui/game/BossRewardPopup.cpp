/*
 * Pays a reward in two possible claims and paces the screen around them. PopupAwake lowers both
 * buttons and starts a timer; the timer runs Claim, and Claim's last picture pulse starts
 * IEOfferChoices, which raises the buttons. Both claims go through GrantCharges and PayMoney and
 * differ only in amounts and pulse sizes. Callbacks that outlive a call hold a Ref to the popup
 * and test it, because the popup may have closed in the meantime.
 */
#include "game/ui/game/BossRewardPopup.h"

#include <memory>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/TransformTweens.h"
#include "game/catalogue/GlobalConfig.h"
#include "game/core/DataManager.h"
#include "game/core/Define.h"
#include "game/gameplay/GunsConfig.h"
#include "game/gameplay/SupportItem.h"
#include "game/services/audio/SoundManager.h"
#include "game/services/logserver/LogManager.h"
#include "game/ui/framework/EntranceSlide.h"
#include "game/ui/framework/UiBuild.h"
#include "game/ui/game/RewardedVideo.h"
#include "game/ui/game/TopBarManager.h"

namespace game {
namespace {

constexpr float kPulseSeconds = 0.3f;

// One tween of a chain: scale the image evenly to `scale` over `seconds`. A pulse is two of these,
// the peak and then the rest size.
struct ScaleStep {
    engine::Ref<engine::Image> image;
    float scale;
    float seconds;
};

/// Runs the scale steps one after the other (in-out-back), then `then`; a step stopped early (every tween
/// of the game stops when an enemy dies) still leads to the next.
void Chain(std::shared_ptr<std::vector<ScaleStep>> steps, size_t i, std::function<void()> then) {
    // Past the last step the chain is finished; `then` may be empty, as it is for the video claim.
    if (i >= steps->size()) {
        if (then) then();
        return;
    }
    const ScaleStep& step = (*steps)[i];
    if (!step.image) return;
    const float s = step.scale;
    // The next step hangs on OnKill rather than on completion, which is what carries the chain
    // over an early stop. The lambda copies the shared pointer, so the step list lives until the
    // last tween has let go of it.
    engine::DOScale(step.image->transform(), {s, s, s}, step.seconds)
        .SetEase(engine::Ease::InOutBack)
        .OnKill([steps, i, then] { Chain(steps, i + 1, then); });
}

}  // namespace

// Entry 0 of supportItems supplies the money picture and entry 1 the heal picture, so the order of
// that list matters. The size tests leave a picture as the template made it when its entry does
// not exist.
void BossRewardPopup::PopupAwake() {
    const auto& supports = GlobalConfig::instance()->supportItems;
    if (imgHeal && supports.size() > 1) imgHeal->sprite = supports[1].preview;
    if (imgMoney && !supports.empty()) imgMoney->sprite = supports[0].preview;
    if (imgGun) imgGun->sprite = GunsConfig::instance()->GetCurrentGun().GetPreview();
    if (btnVideo) btnVideo->onClick.AddListener([this] { OnVideoButtonClicked(); });
    if (btnNoThanks) btnNoThanks->onClick.AddListener([this] { OnButtonNoThankClicked(); });
    // Both buttons are lowered before the first wait, so that neither can be chosen until
    // IEOfferChoices raises it.
    if (btnVideo) EntranceSlide::Lower(btnVideo->gameObject());
    if (btnNoThanks) EntranceSlide::Lower(btnNoThanks->gameObject());
    StartCoroutine(IEClaimAfterOpening());
}

engine::Routine BossRewardPopup::IEClaimAfterOpening() {
    co_await engine::WaitForSeconds{0.5f};
    Claim();
}

// Adds 40 degrees per second of game time, whatever the frame rate: a 0.05 s frame turns it by 2
// degrees, and a full circle takes 9 seconds.
void BossRewardPopup::Update() {
    if (!imgTitle) return;
    engine::Transform& t = imgTitle->transform();
    engine::Vec3 euler = t.GetLocalEulerAngles();
    euler.z += kTitleTurn * engine::Time::deltaTime();
    t.SetLocalEulerAngles(euler);
}

// The charges are added at once; the pulses only show it and cannot hold up or cancel the grant.
// supportItems must have at least two entries here, because at(1) throws on a shorter list.
void BossRewardPopup::GrantCharges(int charges, Pulse heal, Pulse gun, std::function<void()> then) {
    SupportItem(GlobalConfig::instance()->supportItems.at(1)).Add([](bool) {}, charges);
    GunsConfig::instance()->GetCurrentGun().Add([](bool) {}, charges);
    auto steps = std::make_shared<std::vector<ScaleStep>>(std::vector<ScaleStep>{
        {imgHeal, heal.peak, kPulseSeconds},
        {imgHeal, heal.rest, heal.restSeconds},
        {imgGun, gun.peak, kPulseSeconds},
        {imgGun, gun.rest, gun.restSeconds},
    });
    Chain(steps, 0, std::move(then));
}

// The money is paid while the pictures still pulse. With these values the pulses last 0.3 + 0.3 +
// 0.3 + 0.2 = 1.1 seconds, so undisturbed the offer starts about 1.6 seconds after opening.
void BossRewardPopup::Claim() {
    const engine::Ref<BossRewardPopup> self = this;
    GrantCharges(kBaseCharges, {2, 1, 0.3f}, {2, 1, 0.2f}, [self] {
        if (self) self->StartCoroutine(self->IEOfferChoices());
    });
    PayMoney(kBaseMoney);
}

void BossRewardPopup::ClaimX3() {
    // The pictures stay enlarged: the bigger bundle shows.
    GrantCharges(kVideoCharges, {2, 1.2f, 0.3f}, {2.2f, 1.5f, 0.2f}, nullptr);
    PayMoney(kVideoMoney);
}

engine::Routine BossRewardPopup::IEOfferChoices() {
    if (!btnVideo) co_return;
    EntranceSlide::Raise(btnVideo->gameObject(), 0.5f);
    co_await engine::WaitForSeconds{0.5f + 0.75f};  // its slide, then a pause
    if (btnNoThanks) EntranceSlide::Raise(btnNoThanks->gameObject(), 0.75f);
}

// `money` is a reference into the saved user data, so the addition changes the player's balance
// itself. The old balance is read first because the log wants both ends: 500 plus 1000 is logged
// as 500 and 1500. The flying coins are optional; without imgMoney the sum is still paid and the
// bar's text still updated.
void BossRewardPopup::PayMoney(int amount) {
    int& money = DataManager::instance()->userData.Currency;
    const int before = money;
    LogManager::LogResource(
        std::string(Define::ANALYTIC_STRING::Source), std::string(Define::ANALYTIC_STRING::BossReward),
        std::to_string(DataManager::Progress().ClearedStage), std::string(Define::ANALYTIC_STRING::Money),
        amount, GlobalConfig::GetLevelForLog(), before, before + amount, {});
    money += amount;
    TopBarManager* bar = TopBarManager::instance();
    if (imgMoney) {
        const engine::Vec2 from = ui::CanvasPointOf(imgMoney->gameObject());
        bar->MoneyEffect({from.x, from.y, 0}, {2, 2, 1});
    }
    bar->UpdateCurrencyText(true);
}

void BossRewardPopup::OnVideoButtonClicked() {
    eventParam.Clear();
    eventParam.Set("where", std::string("boss_reward"));
    SoundManager::instance()->PlayGameButton();
    // The reward can arrive after this popup is gone; the Ref then reads as empty and nothing is
    // claimed. No callback is given for the case where ContinuePopup passes its no-video handler.
    const engine::Ref<BossRewardPopup> self = this;
    RewardedVideo::Show(
        "boss_reward_popup_claimreward",
        [self] {
            if (self) self->ClaimX3();
        },
        nullptr, eventParam);
}

}  // namespace game
