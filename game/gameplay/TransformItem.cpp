/*
 * Derives both the count and the pick result from the current progress at each call, so they
 * follow a stage change at once.
 */
#include "game/gameplay/TransformItem.h"

#include "game/core/DataManager.h"

namespace game {

int TransformItem::GetCount() {
    return DataManager::Progress().CurrentStage < 2 ? 1 : 0;
}

void TransformItem::UpdateCount(int) {}

void TransformItem::Pick(const Callback& callback) {
    if (!callback) return;
    callback(DataManager::Progress().CurrentStage >= 2 || DataManager::Progress().CurrentLevelOnStage > 2);
}

}  // namespace game
