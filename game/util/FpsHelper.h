// The frame-rate readout testers switch on from the admin panel.
#pragma once

#include <string>

#include "engine/ui/Text.h"

namespace game {

class FpsHelper : public engine::Component {
public:
    static inline FpsHelper* Instance = nullptr;

    void ResetAvgFps() {
        _fpsCount = 0;
        _currentAvgFPS = 0;
    }
    float AverageFps() const { return _currentAvgFPS; }
    const std::string& text() const { return _text; }

protected:
    /// Sizes its text to a fortieth of the screen height.
    void Awake() override;
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
    void Update() override;
    /// The drawing pass: once per frame, after everything moved.
    void LateUpdate() override;

private:
    int _fpsCount = 0;
    float _currentAvgFPS = 0, _msec = 0, _fps = 0, _deltaTime = 0;
    std::string _text;
};

}  // namespace game
