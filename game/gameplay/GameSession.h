// The state of the current run, as enemies, bullets and the player read it.
#pragma once

#include "game/gameplay/GameState.h"
#include "game/gameplay/OnGameManager.h"

namespace game {

class GameSession {
public:
    /// The session manager's state; GAME_COMPLETE (nothing acts) while there is none.
    static GAME_STATE State() {
        const OnGameManager* session = OnGameManager::Existing();
        return session ? session->game_State : GAME_STATE::GAME_COMPLETE;
    }
    static bool IsPlaying() { return State() == GAME_STATE::GAME_PLAY; }
};

}  // namespace game
