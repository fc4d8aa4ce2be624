/*
 * Holds the catalogue at run time and answers questions about the current stage from the stored
 * progress. Configure copies the parsed data in, and Init opens what the player owns once the
 * remote values have loaded. Configure rebuilds the characters from their plain configuration, so
 * the ownership passes have to run after it.
 */
#include "game/catalogue/GlobalConfig.h"

#include "game/core/DataManager.h"
#include "game/services/remoteconfig/RemoteConfig.h"

namespace game {

void GlobalConfig::SingletonAwake() {
    if (DataManager* data = DataManager::instance()) ToggleFPS(data->globalData.admin.isShowFPS);
    // The catalogue finishes its set-up once the remote values are in place.
    const engine::Ref<GlobalConfig> self(this);
    // The handler asks the reference again when it fires and does nothing if the object is gone.
    RemoteConfig::instance()->onLoaded.Add([self] {
        if (GlobalConfig* config = self.Get()) config->Init();
    });
}

void GlobalConfig::Configure(const Catalogue& catalogue) {
    characters.clear();
    for (const CharacterConfig& c : catalogue.characters)
        characters.emplace_back(c);
    supportItems = catalogue.supportItems;
    specialSkills = catalogue.specialSkills;
    transformSkill = catalogue.transformSkill;
    bosses = catalogue.bosses;
    gunAttackMax = catalogue.tunings.gunAttackMax;
    enemyDieDistance = catalogue.tunings.enemyDieDistance;
    moveSpeed = catalogue.tunings.moveSpeed;
    unlockCharacterID = catalogue.tunings.unlockCharacterID;
    percentUnlockCharacter = catalogue.tunings.percentUnlockCharacter;
}

void GlobalConfig::Init() {
    for (CharacterItem& c : characters)
        c.UpdateData();
    isAdmin = DataManager::instance()->globalData.admin.isAdmin;
}

// This pass also opens LOCK characters, which UpdateData leaves alone. A bought BUY character
// stores 1, so at a price of 500 it is left for UpdateData.
void GlobalConfig::UpdateCharacters() {
    // Position 0 is the starting character and is never touched.
    for (size_t i = 1; i < characters.size(); ++i)
        if (characters[i].Counter() >= characters[i].price) characters[i].type = SHOP_STATUS::OPEN;
}

const SupportItemConfig& GlobalConfig::curentSupport() const {
    // The at call throws std::out_of_range when the pick is not a position in the list.
    return supportItems.at(DataManager::Progress().supportPick);
}

const BossConfig& GlobalConfig::GetBoss() const {
    return bosses.at(DataManager::Progress().ClearedStage);
}

int GlobalConfig::GetLevelForLog() {
    return DataManager::Progress().ClearedMaxLevel;
}

int GlobalConfig::GetExactlyLevel() {
    // Stage 11 gives 11, stage 12 gives 12 % 9 + 3 = 6, and stage 18 gives 3.
    return StageSceneNumber(DataManager::Progress().CurrentStage);
}

void GlobalConfig::ToggleFPS(bool isShow) {
    if (fps) fps->SetActive(isShow);
}

}  // namespace game
