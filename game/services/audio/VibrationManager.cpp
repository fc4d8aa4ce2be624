/*
 * Turns three fixed strengths into platform vibration calls through one gate, which reads the
 * setting at each request. Switching the setting off also cancels what is already running, which
 * the gate alone could not do.
 */
#include "game/services/audio/VibrationManager.h"

#include "engine/platform/Vibration.h"
#include "game/core/DataManager.h"

namespace game {

void VibrationManager::Vibrate(int milliseconds, int amplitude) {
    if (!DataManager::instance()->globalData.setting.isVibrate) return;
    engine::Vibration::Vibrate(milliseconds, amplitude);
}

void VibrationManager::VibrateSwitched() {
    if (!DataManager::instance()->globalData.setting.isVibrate) engine::Vibration::Cancel();
}

void VibrationManager::VibrateLittle() {
    Vibrate(3, 1);
}
void VibrationManager::VibrateLight() {
    Vibrate(30, 30);
}
void VibrationManager::VibrateHeavy() {
    Vibrate(300, 120);
}

}  // namespace game
