/*
 * Caches the result of reading each level by name, refusals included, so a faulty map isn't read
 * twice.
 */
#include "game/scenes/LevelLibrary.h"

namespace game {

const engine::Result<LevelMap>& LevelLibrary::Get(const std::string& name) {
    auto it = maps_.find(name);
    if (it == maps_.end()) {
        it = maps_.emplace(name, reader_.Load(dir_ / (name + ".json"))).first;
        if (it->second) stages_.CheckBoss(*it->second, kinds_);
    }
    return it->second;
}

}  // namespace game
