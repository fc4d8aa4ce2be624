// Feeds arbitrary bytes as the player's settings.json: the overlay either takes the members it knows or
// names the file and the fault; it never throws and never changes a member to something that is not text.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "game/content/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = fuzz::FreshFolder() / "settings.json";
    fuzz::WriteFile(file, fuzz::Text(data, size));
    game::Settings settings;
    settings.logServer = "ws://kept/";
    const auto overlaid = settings.Overlay(file);
    if (!overlaid) fuzz::Require(overlaid.Error().starts_with(file.string() + ": "));
    return 0;
}
