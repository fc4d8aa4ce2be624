// The catalogue and tunings at run time, the admin switch, and the stage arithmetic that names the
// scene to load.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/catalogue/CharacterItem.h"
#include "game/content/Catalogue.h"
#include "game/core/FastSingleton.h"

namespace game {

class GlobalConfig : public FastSingleton<GlobalConfig> {
public:
    std::vector<CharacterItem> characters;
    std::vector<SupportItemConfig> supportItems;
    std::vector<SpecialSkillConfig> specialSkills;
    TransformSkillConfig transformSkill;
    std::vector<BossConfig> bosses;
    bool isAdmin = false;
    int gunAttackMax = 5;
    float enemyDieDistance = 2;
    float moveSpeed = 10;
    engine::Ref<engine::GameObject> fps;  ///< the frame-rate readout, shown as a whole
    int unlockCharacterID = Catalogue::kNoUnlockCharacter;
    int percentUnlockCharacter = 20;
    int currentSupportID = 0;

    /// Fills the catalogue fields from the data file's contents (scene data).
    void Configure(const Catalogue& catalogue);

    /// Ownership pass over every character, then the admin switch from the stored admin data. Runs when
    /// the remote configuration is ready.
    void Init();
    /// Opens every character (but the first) whose stored counter reached its price. Runs at boot.
    void UpdateCharacters();
    /// The support item picked for this stage; the caller makes sure one was picked.
    const SupportItemConfig& curentSupport() const;
    const BossConfig& GetBoss() const;
    /// The highest level reached: the level reported with ads and coin flows.
    static int GetLevelForLog();
    /// The stage scene number of the current stage: stages 0..11 have their own scenes, later ones
    /// reuse scenes 3..11 in turn.
    static int GetExactlyLevel();
    static int StageSceneNumber(int stage) { return stage < 12 ? stage : stage % 9 + 3; }
    void ToggleFPS(bool isShow);

protected:
    void SingletonAwake() override;
};

}  // namespace game
