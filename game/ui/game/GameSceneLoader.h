// The road back into a run: every level change, retry and restart loads the stage scene of the current
// stage behind the fader and prepares its run there.
#pragma once

#include <string>

namespace game {

class GameSceneLoader {
public:
    /// "Game" followed by the scene number of the current stage ("Game0" ... "Game11").
    static std::string CurrentStageScene();
    /// Fades into the current stage's scene; once it has loaded, its session manager prepares the run.
    static void LoadCurrentStage();
};

}  // namespace game
