// The character shop of the home screen: one character at a time on the turntable, a page mark per
// character of the catalogue, and the action that fits the shown one. An owned character is selected
// as soon as it is shown; a coin character shows its price, a video character the videos still to watch,
// a locked one its lock, and every character not owned can be tried for one level for a video.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/gameplay/IWeapon.h"
#include "game/gameplay/PlayerModel.h"
#include "game/services/analytics/EventParams.h"
#include "game/ui/home/BuyButtonOnHome.h"
#include "game/ui/home/LockButtonOnHome.h"
#include "game/ui/home/TryButtonOnHome.h"
#include "game/ui/home/VideoButtonOnHome.h"

namespace game {

class CharacterShopOnHome : public engine::Component {
public:
    /// `rangeAttack` that fills the sword-reach gauge.
    static constexpr float kFullRange = 2.5f;

    engine::Ref<engine::MeshRenderer> character;  ///< the shown character's body
    engine::Ref<TryButtonOnHome> btnTry;
    engine::Ref<LockButtonOnHome> btnLock;
    engine::Ref<BuyButtonOnHome> btnBuy;
    engine::Ref<VideoButtonOnHome> btnVideo;
    engine::Ref<engine::Image> attackRange;  ///< the sword-reach gauge
    std::vector<engine::Ref<engine::Image>> characterPages;
    std::string sprSelect, sprUnSelect;
    engine::Ref<engine::GameObject> tick;  ///< on the page mark of the selected character
    engine::Ref<PlayerModel> playerModel;
    engine::Ref<engine::Animator> animator;
    int current = 0;  ///< the shown character's position in the catalogue
    EventParams eventParams;

    void NextCharacter();
    void PreviousCharacter();
    /// Shows character `id` with its action; an owned one becomes the selected one.
    void SetCharacterView(int id);
    void OnBuyButtonClicked();
    void OnVideoButtonClicked();
    /// Puts the current sword or gun level in the shown character's hand.
    void ChooseWeapon(WEAPON_TYPE type);

protected:
    void Awake() override;

private:
    CharacterItem* Shown();
};

}  // namespace game
