/*
 * Update smooths the frame time; LateUpdate turns it into a rate, folds that into an average and
 * redraws the label.
 */
#include "game/util/FpsHelper.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"

namespace game {

void FpsHelper::SingletonAwake() {
    if (auto* label = GetComponent<engine::Text>()) {
        label->fontSize = static_cast<int>(engine::Screen::size().y) / 40;
        label->alignment = engine::TextAnchor::MiddleLeft;
    }
}

void FpsHelper::Update() {
    // A tenth of the gap per frame: 0.016 followed by a 0.036 frame gives 0.018.
    _deltaTime += (engine::Time::unscaledDeltaTime() - _deltaTime) * 0.1f;
}

void FpsHelper::LateUpdate() {
    if (_deltaTime <= 0) return;
    _msec = _deltaTime * 1000;
    _fps = 1 / _deltaTime;
    _fpsCount += 1;
    // Running mean without a stored sum: 60 then 30 gives 60 + (30 - 60) / 2 = 45.
    _currentAvgFPS += (_fps - _currentAvgFPS) / _fpsCount;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, " %04.1fms %03.0ffps %05.1fAvg", _msec, _fps, _currentAvgFPS);
    _text = buffer;
    if (auto* label = GetComponent<engine::Text>()) {
        label->text = _text;
        label->color = _currentAvgFPS > 55 ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1};
    }
}

}  // namespace game
