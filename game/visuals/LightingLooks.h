// The lighting setups a level may be lit by ("Lights/Day", "Lights/Dusk", "Lights/Night"): a sun of
// the setup's colour and strength from over the viewer's shoulder, with its ambient light and backdrop.
#pragma once

#include <string>
#include <vector>

namespace game {

class LightingLooks {
public:
    /// Registers each setup's template under its path.
    static void Register();
    /// Every setup's template path, in the order they are registered.
    static std::vector<std::string> Paths();
};

}  // namespace game
