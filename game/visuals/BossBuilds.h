// The three builds a boss is drawn in, each told apart by its outline before its colour: a broad, horned
// brute; a tall, lean stalker in a long coat and a peaked hood; a phantom whose cloak hides its legs,
// under a halo. A boss kind's name (its enemyName in data/enemies.json) picks its build, so the level a
// boss stands in decides both its figure and its icon.
#pragma once

#include <array>
#include <string_view>
#include <utility>

namespace game {

enum class BossBuild { Brute, Stalker, Phantom };

/// The build of the boss kind named `kindName`; the brute for a name it does not know.
constexpr BossBuild BossBuildOf(std::string_view kindName) {
    constexpr std::array<std::pair<std::string_view, BossBuild>, 3> kBuilds{
        {{"Brute", BossBuild::Brute}, {"Stalker", BossBuild::Stalker}, {"Phantom", BossBuild::Phantom}}};
    for (const auto& [name, build] : kBuilds)
        if (name == kindName) return build;
    return BossBuild::Brute;
}

}  // namespace game
