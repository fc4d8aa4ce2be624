// Device vibration. The desktop has no motor: the requests are kept (by the running engine) so headless
// runs and tests see them, and the window build may flash the screen edge instead.
#pragma once

#include <vector>

namespace engine {

struct VibrationRequest {
    int milliseconds = 0;
    int amplitude = 0;  ///< 1..255
};

class Vibration {
public:
    /// Stops a running vibration, then starts this one.
    static void Vibrate(int milliseconds, int amplitude);
    static void Cancel();
    static const std::vector<VibrationRequest>& requests();
    static int cancels();
    static void Reset();
};

}  // namespace engine
