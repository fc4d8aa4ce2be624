// Device vibration. The desktop has no motor: the requests are kept so headless runs and tests see
// them, and the window build may flash the screen edge instead.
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
    static void Vibrate(int milliseconds, int amplitude) {
        Cancel();
        State().requests.push_back({milliseconds, amplitude});
    }
    static void Cancel() { ++State().cancels; }
    static const std::vector<VibrationRequest>& requests() { return State().requests; }
    static int cancels() { return State().cancels; }
    static void Reset() { State() = {}; }

private:
    struct Data {
        std::vector<VibrationRequest> requests;
        int cancels = 0;
    };
    static Data& State() {
        static Data data;
        return data;
    }
};

}  // namespace engine
