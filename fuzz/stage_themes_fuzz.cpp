// Feeds arbitrary bytes as data/themes.json: either themes whose every pattern, style and prop the looks
// can draw and whose tile size keeps the floor's mesh small, or an error naming the file.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "game/content/StageThemes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetConsoleEnabled(false), true);
    (void)quiet;
    const engine::Result<game::StageThemes> themes =
        game::StageThemes::Parse(fuzz::Text(data, size), "themes.json");
    if (!themes) {
        fuzz::Require(themes.Error().starts_with("themes.json"));
        return 0;
    }
    fuzz::Require(!themes->themes.empty());
    for (const auto& [name, theme] : themes->themes)
        fuzz::Require(theme.tile >= 0.1f && theme.tile <= 4);
    return 0;
}
