#include "game/scenes/LevelLibrary.h"

namespace game {

const engine::Result<LevelMap>& LevelLibrary::Get(const std::string& name) {
    auto it = maps_.find(name);
    if (it == maps_.end()) it = maps_.emplace(name, reader_.Load(dir_ / (name + ".json"))).first;
    return it->second;
}

}  // namespace game
