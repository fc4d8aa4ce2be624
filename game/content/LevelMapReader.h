// Reads a level from a Tiled JSON map and checks it: a faulty object is left out with a report naming the
// file, the object and the reason, and the rest of the level loads; a level that cannot be played is
// refused with its reason. Never throws, whatever the bytes.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Result.h"
#include "game/content/LevelMap.h"

namespace game {

class EnemyKinds;

class LevelMapReader {
public:
    /// Radius of the player's and the enemies' bodies, metres.
    static constexpr float kBodyRadius = 0.4f;
    /// Side of the cells of the reachability grid, metres. A doorway as wide as a body's diameter plus
    /// one cell always holds a free cell centre, so a 0.9 m doorway is found as the body finds it.
    static constexpr float kGridCell = 0.1f;
    /// An enemy, a coin or a route point counts as reachable when the player's centre can come this close.
    static constexpr float kReach = 0.75f;
    /// How far ahead of a FacingOnly enemy drawn without a route its one look-at point lies, metres.
    static constexpr float kLookAhead = 2.0f;

    /// The kinds that enemies may name; they must outlive the reader.
    explicit LevelMapReader(const EnemyKinds& kinds) : kinds_(kinds) {}

    /// Reads and checks one map file; every fault is also written to the log. A level that plays keeps the
    /// faults it was read past in `faults`; a refusal's error is every fault's message, one a line, the
    /// refusal last.
    engine::Result<LevelMap> Load(const std::filesystem::path& file) const;
    /// The same on text already in memory; `sourceName` stands for the path in the reports.
    engine::Result<LevelMap> Parse(std::string_view jsonText, std::string_view sourceName) const;

private:
    const EnemyKinds& kinds_;
};

}  // namespace game
