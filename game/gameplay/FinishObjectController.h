// Marks a finish zone of a level; it has no behaviour of its own (levels are won by their last kill).
#pragma once

#include "engine/core/Component.h"

namespace game {

class FinishObjectController : public engine::Component {};

}  // namespace game
