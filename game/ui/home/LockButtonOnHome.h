// Marks the lock shown over a character the shop cannot sell (the unlock popup opens it).
#pragma once

#include "engine/core/Component.h"

namespace game {

class LockButtonOnHome : public engine::Component {};

}  // namespace game
