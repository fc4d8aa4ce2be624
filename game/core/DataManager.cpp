#include "game/core/DataManager.h"

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "game/gameplay/OnGameManager.h"
#include "game/services/analytics/AnalyticHelper.h"
#include "game/ui/framework/FadePanel.h"
#include "game/ui/home/Define.h"
#include "game/ui/home/GlobalConfig.h"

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
    UserData::Load(userData, DataFolder());
    userLoaded_ = true;
    co_await engine::WaitForFixedUpdate{};
    co_await engine::WaitForFixedUpdate{};
    co_await engine::WaitForFixedUpdate{};
    onLoaded.Invoke();
    co_await engine::WaitForFixedUpdate{};
    GlobalConfig::instance()->UpdateCharacters();
    if (globalData.IsFirstOpen) {
        AnalyticHelper::LogEvent("first_visit");
        globalData.IsFirstOpen = false;
        // Stored at once: a first session that ends without quitting must not report a first visit again.
        globalData.Save(DataFolder());
    }
    AnalyticHelper::LogEvent("open_game");
    FadePanel::instance()->FadeOutInScene(
        std::string(Define::SCENE_NAME::Game) + std::to_string(GlobalConfig::GetExactlyLevel()),
        [] { OnGameManager::Instance()->GamePrepare(); });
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
    SaveAllData();
}

void DataManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) SaveAllData();
}

}  // namespace game
