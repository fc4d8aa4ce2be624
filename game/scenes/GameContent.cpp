/*
 * Loads the game's data files into one GameContent value and picks a theme for a stage. Load reads
 * the files one after another into a local value and stops at the first failure, so a caller gets
 * either complete content or an error. ThemeOf relies on a check made during loading.
 */
#include "game/scenes/GameContent.h"

#include "game/content/ContentFile.h"

namespace game {
namespace {

// One table of short interface texts.
constexpr std::uintmax_t kMaxTextsBytes = 16u << 20;

}  // namespace

engine::Result<GameContent> GameContent::Load(const std::filesystem::path& dataDir) {
    using Loaded = engine::Result<GameContent>;
    GameContent content;
    engine::Result<Catalogue> catalogue = Catalogue::Load(dataDir / "catalogue.json");
    if (!catalogue) return Loaded::Fail(catalogue.Error());
    content.catalogue = std::move(*catalogue);
    engine::Result<StageList> stages = StageList::Load(dataDir / "stages.json");
    if (!stages) return Loaded::Fail(stages.Error());
    content.stages = std::move(*stages);
    engine::Result<StageThemes> themes = StageThemes::Load(dataDir / "themes.json");
    if (!themes) return Loaded::Fail(themes.Error());
    content.themes = std::move(*themes);
    // ThemeOf dereferences the result of Find without testing it, so a stage that names a missing
    // theme has to be refused here. Both tables must be loaded by this point.
    for (size_t s = 0; s < content.stages.themes.size(); ++s) {
        const std::string& name = content.stages.themes[s];
        if (!content.themes.Find(name))
            return Loaded::Fail((dataDir / "stages.json").string() + ": /themes/" + std::to_string(s) +
                                ": unknown theme \"" + name + "\" (themes.json has " +
                                content.themes.Names() + ")");
    }
    // Overlay works on the Settings already inside content and returns only success or failure, so
    // there is no value to move out.
    if (const engine::Result<> overlaid = content.settings.Overlay(dataDir / "settings.json"); !overlaid)
        return Loaded::Fail(overlaid.Error());
    ContentFile::Result texts = ContentFile::Read(dataDir / "texts.csv", kMaxTextsBytes);
    if (!texts) return Loaded::Fail((dataDir / "texts.csv").string() + ": cannot be opened: " + texts.error);
    content.texts = std::move(texts.bytes);
    engine::Result<EnemyKinds> kinds = EnemyKinds::Load(dataDir / "enemies.json");
    if (!kinds) return Loaded::Fail(kinds.Error());
    content.enemyKinds = std::move(*kinds);
    engine::Result<GunsData> guns = GunsData::Load(dataDir / "guns.json");
    if (!guns) return Loaded::Fail(guns.Error());
    content.guns = std::move(*guns);
    content.levelsDir = dataDir / "levels";
    content.sounds = SoundBank::Compose();
    return Loaded::Of(std::move(content));
}

const StageTheme& GameContent::ThemeOf(int stage) const {
    const auto& names = stages.themes;
    // With 12 names, stage 11 takes the last one, while 12 or -1 falls through to the first entry
    // of the theme table.
    if (stage >= 0 && static_cast<size_t>(stage) < names.size()) return *themes.Find(names[stage]);
    return themes.themes.begin()->second;
}

}  // namespace game
