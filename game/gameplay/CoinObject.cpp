/*
 * Pays for a coin on contact with an object tagged as the player: the money goes into the user
 * data first, then come the sound and the top bar's effect, and last the coin destroys itself. The
 * payment does not depend on the bar, which may be absent.
 */
#include "game/gameplay/CoinObject.h"

#include "engine/core/GameObject.h"
#include "engine/physics/components/Collider.h"
#include "game/core/DataManager.h"
#include "game/core/Define.h"
#include "game/core/GameRandom.h"
#include "game/gameplay/GameplayHud.h"
#include "game/gameplay/ITopBarManager.h"
#include "game/gameplay/PlayerController.h"
#include "game/services/audio/SoundManager.h"

namespace game {

void CoinObject::Awake() {
    const float yaw = static_cast<float>(GameRandom::Next() % 18) * 10;
    transform().SetRotation(engine::Quat::Euler({0, yaw, 0}));
}

void CoinObject::OnTriggerEnter(engine::Collider& other) {
    // A coin already marked destroyed pays nothing more, whatever still touches it.
    if (gameObject().IsDestroyed() || !other.gameObject().CompareTag(std::string(Define::GAME_TAG::Player)))
        return;
    DataManager::instance()->userData.Currency += kValue;
    SoundManager::PlayEffect(SoundManager::Effect::Coin);
    if (ITopBarManager* bar = GameplayHud::Find<ITopBarManager>()) {
        const PlayerController* player = PlayerController::existing();
        engine::Vec3 from = other.transform().GetPosition();
        if (player && player->healthBarCollumn) from = player->healthBarCollumn->transform().GetPosition();
        bar->MoneyEffect(from, engine::Vec3::One());
        bar->UpdateCurrencyText(true);
    }
    engine::GameObject::Destroy(&gameObject());
}

}  // namespace game
