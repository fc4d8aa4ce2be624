// The frame-rate readout testers switch on from the admin panel.
#pragma once

#include <string>

#include "engine/ui/Text.h"
#include "game/core/NSDK_Singleton.h"

namespace game {

/// The newest readout is the one `Instance()` names.
class FpsHelper : public NSDK_Singleton<FpsHelper> {
public:
    void ResetAvgFps() {
        _fpsCount = 0;
        _currentAvgFPS = 0;
    }
    float AverageFps() const { return _currentAvgFPS; }
    const std::string& text() const { return _text; }

protected:
    /// Sizes its text to a fortieth of the screen height.
    void SingletonAwake() override;
    void Update() override;
    /// The drawing pass: once per frame, after everything moved.
    void LateUpdate() override;

private:
    int _fpsCount = 0;
    float _currentAvgFPS = 0, _msec = 0, _fps = 0, _deltaTime = 0;
    std::string _text;
};

}  // namespace game
