// Base of the in-game item buttons (gun, heal, support). A button shows its item's icon, name and stored
// count; a press uses one charge and starts a cool-down during which presses only click; at a count of 0
// it wears a video badge instead, and a press offers a rewarded video that grants one charge and uses it
// at once.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AdsTypes.h"
#include "game/services/analytics/EventParams.h"

namespace game {

class IItem;

class OnGameItemUI : public engine::Component {
public:
    /// Seconds the set-up look takes to grow to full size.
    static constexpr float kSetupSeconds = 2;

    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::Text> txtCount;  ///< stored count, shown while above 0
    int itemCount = 0;                   ///< last count shown: decides between use and video
    engine::Ref<engine::Button> btnActive;
    engine::Ref<engine::Image> imgVideo;      ///< video badge, shown while the count is 0 or less
    engine::Ref<engine::Image> imgCountDown;  ///< radial cool-down overlay, fill 1 down to 0
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::GameObject> goUnpick;  ///< the look of a button not set up yet
    engine::Ref<engine::GameObject> goPicked;  ///< the look of a set-up button; grows in at setup
    /// Label of this button in the scene: the analytics event is "reward_ads_" + name_event.
    std::string name_event;
    EventParams eventParams;
    bool isUsing = false;  ///< the cool-down runs; presses are ignored
    bool isSetup = false;  ///< the set-up animation has finished

    /// Not set up: nothing shown but the empty look, not interactable.
    virtual void Clean();
    /// Takes the item anew, shows it and grows the set-up look in over kSetupSeconds.
    virtual void Setup();
    virtual void WillSetup();
    virtual void DidSetup();
    /// A watched video: one charge is added and used at once.
    virtual void UseItemAfterReward() {}
    /// One charge is used (when there is one) with the item's effect and cool-down.
    virtual void UseItem() {}
    virtual void AdsNotAvailable() {}
    virtual void RemovedInterstitial() {}
    virtual void Success() {}
    /// The placement label of this button's rewarded videos.
    virtual std::string GetWhereStringForLog() const { return {}; }

    /// Shows `count`, or the video badge when it is 0 or less.
    void SetupCountUI(int count);
    /// Starts the cool-down of `timer` seconds (0 ends on the next frame).
    void StartCountDown(float timer);
    /// The button's press.
    void OnActiveButtonClick();

protected:
    void Awake() override { Clean(); }
    /// The subclass's part of WillSetup: icon, name and count of `item`, and the press bound once.
    void ShowItem(IItem& item);

private:
    void ShowRewardVideo();
    engine::Routine IECountDown(float timer);

    bool clickBound_ = false;
    engine::RoutineHandle countDown_;
};

}  // namespace game
