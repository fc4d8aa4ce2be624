// The outside services the start-up scene hands to the game's long-lived objects. The app owns them
// (the desktop build's stand-ins, or a phone build's SDK bindings) and keeps them alive for the run.
#pragma once

namespace game {

class IAdMediation;
class IAttribution;

struct GameServices {
    IAdMediation* ads = nullptr;
    IAttribution* attribution = nullptr;
};

}  // namespace game
