#include "game/core/DataManager.h"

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
    co_await engine::WaitForFixedUpdate{};
    co_await engine::WaitForFixedUpdate{};
    UserData::Load(userData, DataFolder());
    co_await engine::WaitForFixedUpdate{};
    co_await engine::WaitForFixedUpdate{};
    co_await engine::WaitForFixedUpdate{};
    onLoaded.Invoke();
    co_await engine::WaitForFixedUpdate{};
    if (continueBoot) continueBoot();
}

void DataManager::SaveAllData() {
    globalData.Save(DataFolder());
    userData.Save(DataFolder());
}

void DataManager::DeleteData() {
    globalData = GlobalData{};
    userData = UserData{};
    SaveAllData();
}

void DataManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) SaveAllData();
}

}  // namespace game
