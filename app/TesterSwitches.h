// What a tester may ask of a run from the command line, applied by the boot: --level STAGE:LEVEL opens
// that level whatever the stored progress (as if it had been reached), --fps shows the frame-rate
// readout for the run (the admin panel's switch, not stored).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Result.h"

struct LevelJump {
    int stage = 0;
    int level = 0;

    /// "S:L" with both counted from 0; refused when it is not that form or names no level of
    /// `levelCounts` (the levels of each stage).
    static engine::Result<LevelJump> Parse(const std::string& text, const std::vector<int>& levelCounts);
};

struct TesterSwitches {
    std::optional<LevelJump> level = std::nullopt;
    bool showFps = false;

    bool Any() const { return level || showFps; }
    /// Wraps the registered Init scene so that its boot applies the switches; call after the game's
    /// scenes are registered.
    void InstallIntoBoot() const;
};
