// The looks a stage can wear, from data/themes.json: the floor's pattern and colours, the walls' style and
// colours, what the level's crates are drawn as, what the hero's disguise is, the ground beyond the walls,
// and a mood that tints the level's lighting setup (which still decides day, dusk or night).
// data/stages.json picks one per stage.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/base/Math.h"
#include "engine/base/Result.h"
#include "game/content/NamedValues.h"

namespace game {

enum class FloorPattern { Tiles, Checker, Planks, Flagstones, Lawn, Herringbone };
enum class WallStyle { Plaster, Brick, Panelled, Hedge, Stone, Metal };
/// What a crate of the map is drawn as; every kind fills the crate's box, which is what blocks bodies and
/// sight.
enum class PropKind { Crates, Drums, Planters, Stalls, Racks, Sandbags, Cabinets, Bales };

inline constexpr NamedValues<FloorPattern, 6> kFloorPatternNames{
    {{"tiles", FloorPattern::Tiles},
     {"checker", FloorPattern::Checker},
     {"planks", FloorPattern::Planks},
     {"flagstones", FloorPattern::Flagstones},
     {"lawn", FloorPattern::Lawn},
     {"herringbone", FloorPattern::Herringbone}}};
inline constexpr NamedValues<WallStyle, 6> kWallStyleNames{{{"plaster", WallStyle::Plaster},
                                                            {"brick", WallStyle::Brick},
                                                            {"panelled", WallStyle::Panelled},
                                                            {"hedge", WallStyle::Hedge},
                                                            {"stone", WallStyle::Stone},
                                                            {"metal", WallStyle::Metal}}};
inline constexpr NamedValues<PropKind, 8> kPropKindNames{{{"crates", PropKind::Crates},
                                                          {"drums", PropKind::Drums},
                                                          {"planters", PropKind::Planters},
                                                          {"stalls", PropKind::Stalls},
                                                          {"racks", PropKind::Racks},
                                                          {"sandbags", PropKind::Sandbags},
                                                          {"cabinets", PropKind::Cabinets},
                                                          {"bales", PropKind::Bales}}};

/// What the hero's disguise is drawn as: a barrel, or one of the props, in the stage's prop colours.
enum class DisguiseKind { Barrel, Crate, Drum, Planter, Stall, Rack, Sandbags, Cabinet, Bale };

inline constexpr NamedValues<DisguiseKind, 9> kDisguiseNames{{{"barrel", DisguiseKind::Barrel},
                                                              {"crate", DisguiseKind::Crate},
                                                              {"drum", DisguiseKind::Drum},
                                                              {"planter", DisguiseKind::Planter},
                                                              {"stall", DisguiseKind::Stall},
                                                              {"rack", DisguiseKind::Rack},
                                                              {"sandbags", DisguiseKind::Sandbags},
                                                              {"cabinet", DisguiseKind::Cabinet},
                                                              {"bale", DisguiseKind::Bale}}};

struct StageTheme {
    FloorPattern floor = FloorPattern::Tiles;
    /// The floor's main colour, its second one (alternate tiles, planks, stripes) and its joints.
    engine::Color floorColour{0.84f, 0.78f, 0.66f, 1}, floorAlt{0.78f, 0.72f, 0.6f, 1},
        floorJoint{0.6f, 0.55f, 0.47f, 1};
    /// Metres: a tile's side, a plank's width, a stripe's width.
    float tile = 1;
    WallStyle wall = WallStyle::Plaster;
    /// The walls' sides, their top (what the camera sees most of) and their trim (bands, rails, skirting).
    engine::Color wallColour{0.46f, 0.52f, 0.66f, 1}, wallTop{0.63f, 0.68f, 0.78f, 1},
        wallTrim{0.36f, 0.4f, 0.5f, 1};
    PropKind props = PropKind::Crates;
    /// The props' main colour and their accent.
    engine::Color propColour{0.74f, 0.52f, 0.3f, 1}, propAccent{0.5f, 0.35f, 0.2f, 1};
    /// What the hero hides as; a theme that names none gets the barrel, which stands anywhere.
    DisguiseKind disguise = DisguiseKind::Barrel;
    /// The yard beyond the level's edge.
    engine::Color ground{0.3f, 0.34f, 0.3f, 1};
    /// Multiply the lighting setup's sun and ambient light: the stage's mood under any time of day.
    engine::Color sunTint = engine::Color::White(), ambientTint = engine::Color::White();
};

class StageThemes {
public:
    /// Theme name (as data/stages.json writes it) to its looks.
    std::map<std::string, StageTheme, std::less<>> themes;

    /// The theme, or null.
    const StageTheme* Find(std::string_view name) const;
    /// "garden, harbour, lab": the theme names for messages.
    std::string Names() const;

    /// Reads and checks the file: every theme, or an error naming the path, the JSON pointer and what is
    /// wrong ("data/themes.json: /themes/harbour/floor/pattern: unknown type ...").
    static engine::Result<StageThemes> Load(const std::filesystem::path& path);
    /// The same checks on text already in memory; `sourceName` stands for the path in messages.
    static engine::Result<StageThemes> Parse(std::string_view jsonText, std::string_view sourceName);
};

}  // namespace game
