/*
 * Boots the stored records in a coroutine: the global one, then the user one, then onLoaded and
 * continueBoot. During the boot each loaded flag is raised after its record's Load returns, and
 * SaveAllData consults the flags before writing. Losing focus also saves.
 */
#include "game/core/DataManager.h"

#include "engine/base/Log.h"
#include "engine/platform/Application.h"

namespace game {

std::filesystem::path DataManager::DataFolder() {
    return engine::Application::persistentDataPath();
}

void DataManager::SingletonAwake() {
    StartCoroutine(IEInit());
}

void DataManager::Initialize() {
    StartCoroutine(IEInit());
}

engine::Routine DataManager::IEInit() {
    // Every wait is one physics step; the records are in place before anyone hears of them.
    GlobalData::Load(globalData, DataFolder());
    globalLoaded_ = true;
    co_await engine::WaitForFixedUpdate{};
    co_await engine::WaitForFixedUpdate{};
    // Counted in waits from the start, this runs after 2, onLoaded after 5 and continueBoot after
    // 6; a save before this point writes just the global record.
    UserData::Load(userData, DataFolder());
    userLoaded_ = true;
    co_await engine::WaitForFixedUpdate{};
    co_await engine::WaitForFixedUpdate{};
    co_await engine::WaitForFixedUpdate{};
    onLoaded.Invoke();
    co_await engine::WaitForFixedUpdate{};
    if (continueBoot) continueBoot();
}

void DataManager::SaveAllData() {
    if (globalLoaded_) globalData.Save(DataFolder());
    if (userLoaded_) userData.Save(DataFolder());
    if (!RecordsLoaded())
        engine::Log::Info("The stored records are not loaded yet; their files keep what they hold");
}

void DataManager::DeleteData() {
    globalData = GlobalData{};
    userData = UserData{};
    globalLoaded_ = userLoaded_ = true;  // the defaults are what is wanted now
    // Needs both flags raised first, or a record not yet loaded would be skipped and its old file
    // kept.
    SaveAllData();
}

void DataManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) SaveAllData();
}

}  // namespace game
