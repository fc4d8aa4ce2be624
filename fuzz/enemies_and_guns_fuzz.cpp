// Feeds arbitrary bytes as data/enemies.json and as data/guns.json: either a whole table the gameplay can
// index without checks of its own, or an error naming the file.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "game/content/EnemyKinds.h"
#include "game/content/GunsData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetConsoleEnabled(false), true);
    (void)quiet;
    const std::string_view text = fuzz::Text(data, size);

    const engine::Result<game::EnemyKinds> kinds = game::EnemyKinds::Parse(text, "enemies.json");
    if (!kinds) fuzz::Require(kinds.Error().starts_with("enemies.json"));

    const engine::Result<game::GunsData> guns = game::GunsData::Parse(text, "guns.json");
    if (!guns) {
        fuzz::Require(guns.Error().starts_with("guns.json"));
        return 0;
    }
    // The second gun is the one in hand and the first sword the one every character starts with.
    fuzz::Require(guns->guns.size() >= 2 && !guns->swords.empty());
    return 0;
}
