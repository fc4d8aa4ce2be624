// The home popups' ON/OFF switch (the settings, the admin console): a rounded face whose colour and label
// say the state at a glance, green with ON or grey with OFF, in the player's language.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

struct SwitchLook {
    std::string onSprite = "toggle_on";
    std::string offSprite = "toggle_off";
    engine::Color onColor{0.2f, 0.74f, 0.36f, 1};
    engine::Color offColor{0.5f, 0.52f, 0.58f, 1};  // grey, light enough for the dark label
};

/// The face of a switch under `parent`, showing ON; the caller adds what flips it (a button, a toggle).
engine::Image* SwitchFace(const std::string& name, engine::GameObject* parent, engine::Vec2 position);
/// Shows `on` on the switch face `face` in `look`.
void ShowSwitch(engine::GameObject& face, bool on, const SwitchLook& look);

}  // namespace game
