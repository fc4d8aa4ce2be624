/*
 * Fills a local GameContent one source at a time and hands it over only when every step has
 * succeeded. The first failure sets the error and drops what was read so far.
 */
#include "game/scenes/GameContent.h"

#include "game/content/ContentFile.h"

namespace game {
namespace {

// One table of short interface texts.
constexpr std::uintmax_t kMaxTextsBytes = 16u << 20;

}  // namespace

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
    // A value here means failure, the reverse of the other loads. The file is laid over the
    // settings' defaults.
    if (auto e = content.settings.Overlay(dataDir / "settings.json")) {
        error = *e;
        return std::nullopt;
    }
    ContentFile::Result texts = ContentFile::Read(dataDir / "texts.csv", kMaxTextsBytes);
    if (!texts) {
        error = (dataDir / "texts.csv").string() + ": cannot be opened: " + texts.error;
        return std::nullopt;
    }
    // Kept as raw bytes; nothing here checks that they form a valid table.
    content.texts = std::move(texts.bytes);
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
    // Only the path is stored, so a missing levels folder does not fail this load.
    content.levelsDir = dataDir / "levels";
    content.sounds = SoundBank::Synthesize();
    return content;
}

}  // namespace game
