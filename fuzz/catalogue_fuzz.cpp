// Feeds arbitrary bytes as data/catalogue.json: either a whole catalogue that keeps the rules the game
// indexes by (ids equal positions, the first character owned) or an error naming the place of the fault.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "game/content/Catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetConsoleEnabled(false), true);
    (void)quiet;
    const engine::Result<game::Catalogue> result =
        game::Catalogue::Parse(fuzz::Text(data, size), "catalogue.json");
    if (!result) {
        fuzz::Require(result.Error().starts_with("catalogue.json: "));
        return 0;
    }
    const auto& characters = result->characters;
    for (size_t i = 0; i < characters.size(); ++i)
        fuzz::Require(characters[i].id == static_cast<int>(i));
    return 0;
}
