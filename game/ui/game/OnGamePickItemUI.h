// A card of the pick-item popup: the item's icon and name, pulsing gently until it is picked. The first
// pick is free; afterwards every card not yet picked wears a video badge and needs a rewarded video.
#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/IItem.h"

namespace game {

class OnGamePickItemUI : public engine::Component {
public:
    /// Seconds before the first pulse; also part of the pulse's animation id.
    float timerAnimation = 1;
    engine::Ref<engine::GameObject> content;  ///< the card's face; pulses
    engine::Ref<engine::GameObject> picked;   ///< the look of a picked card
    engine::Ref<engine::Button> btnActive;
    engine::Ref<engine::Image> btnVideo;  ///< video badge on cards still to be had after the first pick
    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::Text> txtName;
    std::unique_ptr<IItem> _item;
    bool isActive = false;    ///< this card is picked
    bool wilShowAds = false;  ///< picking it needs a rewarded video

    /// Offers `item` as a free pick.
    virtual void Setup(std::unique_ptr<IItem> item);
    /// Applies the pick; every kind ends in ActionAfterPick.
    virtual void Picked();
    /// The placement label of this card's rewarded video.
    virtual std::string GetWhereStringForLog() const { return {}; }

    /// Turns a card not yet picked into a video card.
    void ActiveVideoButton();
    void OnActiveButtonClick();
    /// Shows the face and starts its pulse after `animateTime` seconds.
    void PlayAnim(float animateTime);
    /// The common end of a pick: the picked look, the popup told, the pulse stopped.
    void ActionAfterPick();
    /// "Pickitem" followed by timerAnimation ("Pickitem1").
    std::string PulseId() const;

protected:
    void Awake() override;

private:
    void ShowRewardVideo();
    engine::Routine IEPlayAnim(float timer);
};

}  // namespace game
