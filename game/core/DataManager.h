// Owns the two stored records for the whole run and starts the boot: loads them and announces it. What the
// boot does next (the ownership pass, the launch reports, the fade into the stage scene) reaches past the
// records, so whoever assembles the start-up scene hands it over as `continueBoot`.
#pragma once

#include <filesystem>
#include <functional>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "game/core/FastSingleton.h"
#include "game/core/GlobalData.h"
#include "game/core/UserData.h"

namespace game {

class DataManager : public FastSingleton<DataManager> {
public:
    /// Raised once per boot, after both records are loaded.
    engine::Event<> onLoaded;
    GlobalData globalData;
    UserData userData;
    /// The rest of the boot, run one physics step after onLoaded; set before the first frame. Empty: the
    /// boot ends with onLoaded (a test that only needs the records).
    std::function<void()> continueBoot;

    /// Starts the boot routine again (nothing in the game calls it).
    void Initialize();
    /// Writes both records to the data folder; a record the boot has not loaded yet is not written, so
    /// quitting in the first frames cannot put defaults over the stored progress.
    void SaveAllData();
    /// Replaces both records with defaults and saves them (the admin reset, before reloading Init).
    void DeleteData();
    /// Whether the boot has loaded both records (a few physics steps after the data manager starts).
    bool RecordsLoaded() const { return globalLoaded_ && userLoaded_; }

    /// Where the records live: the application's data folder.
    static std::filesystem::path DataFolder();
    /// The stored progress of the run (`userData.onGameData`), changed in place.
    static OnGameData& Progress() { return instance()->userData.onGameData; }

protected:
    void SingletonAwake() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    engine::Routine IEInit();

    bool globalLoaded_ = false;
    bool userLoaded_ = false;
};

/// Holds the id of the character of the run; it has no behaviour of its own.
class GameManager : public FastSingleton<GameManager> {
public:
    int characterID = 0;
};

}  // namespace game
