// Feeds arbitrary bytes as data/stages.json: either twelve stage scenes of named levels, or an error
// naming the file.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "game/content/StageList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = fuzz::FreshFolder() / "stages.json";
    fuzz::WriteFile(file, fuzz::Text(data, size));
    const auto list = game::StageList::Load(file);
    if (!list) {
        fuzz::Require(list.Error().starts_with(file.string() + ": "));
        return 0;
    }
    fuzz::Require(list->stages.size() == game::StageList::kStageScenes);
    for (const auto& levels : list->stages) {
        fuzz::Require(!levels.empty());
        for (const auto& name : levels)
            fuzz::Require(!name.empty());
    }
    return 0;
}
