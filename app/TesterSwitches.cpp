#include "app/TesterSwitches.h"

#include <charconv>

#include "engine/core/SceneManager.h"
#include "game/catalogue/GlobalConfig.h"
#include "game/core/DataManager.h"
#include "game/core/Define.h"

namespace {

bool ParseIndex(std::string_view text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

}  // namespace

engine::Result<LevelJump> LevelJump::Parse(const std::string& text, const std::vector<int>& levelCounts) {
    using Parsed = engine::Result<LevelJump>;
    const auto colon = text.find(':');
    LevelJump jump;
    if (colon == std::string::npos || !ParseIndex(std::string_view(text).substr(0, colon), jump.stage) ||
        !ParseIndex(std::string_view(text).substr(colon + 1), jump.level))
        return Parsed::Fail("--level needs STAGE:LEVEL, both counted from 0 (for example 11:4)");
    if (jump.stage >= static_cast<int>(levelCounts.size()) || jump.level >= levelCounts[jump.stage])
        return Parsed::Fail("--level " + text + " names no shipped level (" +
                            std::to_string(levelCounts.size()) + " stages)");
    return Parsed::Of(jump);
}

void TesterSwitches::InstallIntoBoot() const {
    const std::string init(game::Define::SCENE_NAME::Init);
    const engine::SceneManager::Builder* found = engine::SceneManager::Find(init);
    if (!found) return;
    engine::SceneManager::Register(init, [build = *found, switches = *this] {
        build();
        // Found rather than asked for: a scene's components wake only once its builder has returned.
        auto* data = engine::FindObjectOfType<game::DataManager>();
        if (!data) return;
        // The boot reads the progress only when it picks the stage scene, after the records are loaded;
        // by then the catalogue has set the readout from the stored switch.
        data->continueBoot = [switches, next = data->continueBoot] {
            if (switches.level) {
                game::OnGameData& progress = game::DataManager::Progress();
                progress.CurrentStage = switches.level->stage;
                progress.CurrentLevelOnStage = switches.level->level;
            }
            if (switches.showFps)
                if (game::GlobalConfig* config = game::GlobalConfig::existing()) config->ToggleFPS(true);
            if (next) next();
        };
    });
}
