// Mutated stored records through the game's real start-up, in process: the global and the user record are
// written to a data folder, then the game boots as the executable does (content, desktop services, the
// engine, the scenes) until the stage scene's session is prepared, and quits, which saves. Whatever the
// bytes, nothing may crash, and what the game saved must load again whole and within range, and be no
// larger than its input's entries re-encoded plus a record of defaults.
//
// Input: one byte of choices, then the bytes of one record. Bit 0 of the choice: the bytes are the global
// record (1) or the user record (0); bit 1: the other record is a valid record of a played game (1) or
// absent (0).
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "FuzzSupport.h"
#include "adapters/DesktopServices.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/EventSystem.h"
#include "game/core/DataHelper.h"
#include "game/core/GlobalData.h"
#include "game/core/RecordCodec.h"
#include "game/core/UserData.h"
#include "game/gameplay/OnGameManager.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/SceneBuilders.h"

namespace {

const game::GameContent& Content() {
    static const game::GameContent content = [] {
        auto loaded = game::GameContent::Load(GAME_DATA_DIR);
        if (!loaded) __builtin_trap();
        return std::move(*loaded);
    }();
    return content;
}

std::string PlayedUser() {
    game::UserData user;
    user.Currency = 4321;
    user.onGameData.CurrentStage = 13;
    user.onGameData.CurrentLevelOnStage = 1;
    user.onGameData.CurrentLevel = 40;
    user.onGameData.ClearedMaxLevel = 40;
    game::DataHelper::SetInt(user.items, "CharacterItem 2", 1);
    game::DataHelper::SetInt(user.items, "CharacterItemSelected ", 2);
    return game::RecordCodec::Encode(user);
}

std::string PlayedGlobal() {
    game::GlobalData global;
    global.IsFirstOpen = false;
    global.setting.isMusicOn = false;
    game::DataHelper::SetBool(global.DailyGiftData, "DailyGiftDayRecieved_1", true);
    return game::RecordCodec::Encode(global);
}

void Boot(const std::filesystem::path& folder) {
    const game::GameContent& content = Content();
    game::DesktopServices services(content.settings, folder, game::SimulatedFill{}, 1);
    engine::Engine engine;
    engine::Application::Configure({.dataPath = folder});
    engine::Preferences::Shared().Open(folder / "preferences.json");
    engine::EventSystem pointerInput;
    engine::AudioSystem audio;
    services.AddSystemsTo(engine);
    game::RegisterGameScenes(content, services.Bundle(), 1);
    engine::SceneManager::LoadScene("Init");
    for (int frame = 0; frame < 300; ++frame) {
        engine.Step(1.0f / 60.0f);
        const auto* session = engine::FindObjectOfType<game::OnGameManager>();
        if (session && session->game_State == game::GAME_STATE::GAME_PREPARE) break;
    }
    engine::Application::SetFocused(false);
    engine.SetFocus(false);
    engine::Application::SetFocused(true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const std::string playedUser = PlayedUser();
    static const std::string playedGlobal = PlayedGlobal();
    const bool global = data[0] & 1;
    const bool other = data[0] & 2;
    const std::string_view bytes = fuzz::Text(data + 1, size - 1);

    const auto& folder = fuzz::FreshFolder();
    fuzz::WriteFile(folder / (global ? game::GlobalData::FileName() : game::UserData::FileName()), bytes);
    if (other)
        fuzz::WriteFile(folder / (global ? game::UserData::FileName() : game::GlobalData::FileName()),
                        global ? playedUser : playedGlobal);
    Boot(folder);  // a new engine: every input starts a fresh run

    // Read back as stored, without the repair of the loader: what was saved must be in range already.
    game::UserData user;
    game::GlobalData globalData;
    using Status = game::LoadResult::Status;
    fuzz::Require(game::RecordCodec::LoadFile(user, folder / game::UserData::FileName()).status ==
                  Status::Loaded);
    fuzz::Require(game::RecordCodec::LoadFile(globalData, folder / game::GlobalData::FileName()).status ==
                  Status::Loaded);
    fuzz::Require(!user.Repair());
    fuzz::Require(!globalData.IsFirstOpen);
    constexpr std::uintmax_t kGrowth = 2;
    constexpr std::uintmax_t kRecordBytes = 4096;
    for (const auto& name : {game::UserData::FileName(), game::GlobalData::FileName()})
        fuzz::Require(std::filesystem::file_size(folder / name) <= kGrowth * size + kRecordBytes);
    return 0;
}
