#include "game/scenes/GameContent.h"

#include <fstream>
#include <sstream>

namespace game {

std::optional<GameContent> GameContent::Load(const std::filesystem::path& dataDir, std::string& error) {
    GameContent content;
    CatalogueResult catalogue = Catalogue::Load(dataDir / "catalogue.json");
    if (!catalogue) {
        error = catalogue.error;
        return std::nullopt;
    }
    content.catalogue = std::move(*catalogue.catalogue);
    auto stages = StageList::Load(dataDir / "stages.json", error);
    if (!stages) return std::nullopt;
    content.stages = std::move(*stages);
    if (auto e = content.settings.Overlay(dataDir / "settings.json")) {
        error = *e;
        return std::nullopt;
    }
    std::ifstream texts(dataDir / "texts.csv", std::ios::binary);
    if (!texts) {
        error = (dataDir / "texts.csv").string() + ": cannot be opened";
        return std::nullopt;
    }
    std::ostringstream text;
    text << texts.rdbuf();
    content.texts = text.str();
    EnemyKindsResult kinds = EnemyKinds::Load(dataDir / "enemies.json");
    if (!kinds) {
        error = kinds.error;
        return std::nullopt;
    }
    content.enemyKinds = std::move(*kinds.value);
    GunsDataResult guns = GunsData::Load(dataDir / "guns.json");
    if (!guns) {
        error = guns.error;
        return std::nullopt;
    }
    content.guns = std::move(*guns.value);
    content.levelsDir = dataDir / "levels";
    content.sounds = SoundBank::Synthesize();
    return content;
}

}  // namespace game
