// The tester's jump straight into a level (--level STAGE:LEVEL): the stored progress points there
// before the boot picks the stage scene, so the run opens in that level as if it had been reached.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct LevelJump {
    int stage = 0;
    int level = 0;

    /// "S:L" with both counted from 0; nullopt with `error` when it is not that form or names no level
    /// of `levelCounts` (the levels of each stage).
    static std::optional<LevelJump> Parse(const std::string& text, const std::vector<int>& levelCounts,
                                          std::string& error);
    /// Wraps the registered Init scene so that its boot moves the progress here; call after the game's
    /// scenes are registered.
    void InstallIntoBoot() const;
};
