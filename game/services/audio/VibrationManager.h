// Three strengths of device vibration, each only while vibration is switched on in the settings.
#pragma once

namespace game {

class VibrationManager {
public:
    static void VibrateLittle();  ///< 3 ms, amplitude 1
    static void VibrateLight();   ///< 30 ms, amplitude 30
    static void VibrateHeavy();   ///< 300 ms, amplitude 120
    /// The vibration switch changed: switched off, a running vibration stops at once.
    static void VibrateSwitched();

private:
    static void Vibrate(int milliseconds, int amplitude);
};

}  // namespace game
