// The game's three-level debug log.
#pragma once

#include <string_view>

#include "engine/base/Log.h"

namespace game::DebugHelper {

// The three calls pass their message unchanged to the engine log; Debug goes out at the info
// level.
inline void Debug(std::string_view logMsg) {
    engine::Log::Info(logMsg);
}
inline void Warning(std::string_view logMsg) {
    engine::Log::Warning(logMsg);
}
inline void Error(std::string_view logMsg) {
    engine::Log::Error(logMsg);
}

}  // namespace game::DebugHelper
