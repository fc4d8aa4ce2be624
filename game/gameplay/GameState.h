// States of one run of a level, and the interface of everything that follows them.
#pragma once

#include <cstdint>

namespace game {

enum class GAME_STATE : int32_t {
    GAME_PREPARE = 0,  ///< level placed, waiting for the player to start
    GAME_PLAY = 1,     ///< running; enemies, shots and the player act only now
    GAME_PAUSE = 2,
    GAME_REVIVAL = 3,   ///< revived, waiting to start again
    GAME_COMPLETE = 4,  ///< won; also the state of a new session manager before its first prepare
    GAME_OVER = 5,
};

class IGameSubscriber {
public:
    virtual ~IGameSubscriber() = default;
    virtual void GamePrepare() = 0;
    virtual void GameStart() = 0;
    virtual void GameRevival() = 0;
    virtual void GamePause() = 0;
    virtual void GameResume() = 0;
    virtual void GameOver() = 0;
    virtual void GameCompleted() = 0;
};

}  // namespace game
