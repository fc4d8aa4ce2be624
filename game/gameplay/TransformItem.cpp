/*
 * Answers from the saved stage progress at each call and keeps no state of its own; in stage 1,
 * level 2 reports false and level 3 true.
 */
#include "game/gameplay/TransformItem.h"

#include "game/core/DataManager.h"

namespace game {
namespace {
const OnGameData& Progress() {
    return DataManager::instance()->userData.onGameData;
}
}  // namespace

int TransformItem::GetCount() {
    return Progress().CurrentStage < 2 ? 1 : 0;
}

void TransformItem::UpdateCount(int) {}

void TransformItem::Pick(const Callback& callback) {
    if (!callback) return;
    callback(Progress().CurrentStage >= 2 || Progress().CurrentLevelOnStage > 2);
}

}  // namespace game
