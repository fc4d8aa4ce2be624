// What stands in for a level whose map was refused: it says so, and the player's close of the message
// moves the stored progress past the level and goes on to the next one, so no start returns to it.
#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace game {

class UnplayableLevel : public engine::Component {
public:
    /// Interface text key of the message.
    static constexpr const char* kMessageKey = "LEVEL_CANNOT_BE_PLAYED";

    void Start() override;

private:
    /// Shows the message once the loading screen is gone, so that it is seen and can be closed.
    engine::Routine ShowMessageWhenLoaded();
};

}  // namespace game
