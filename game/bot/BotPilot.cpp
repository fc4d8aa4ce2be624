#include "game/bot/BotPilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/core/DataManager.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/OnGameManager.h"
#include "game/gameplay/PlayerController.h"
#include "game/ui/game/GamePanel.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

namespace {

Vec3 Flat(Vec3 v) {
    return {v.x, 0, v.z};
}

int EnemiesLeft() {
    const LevelController* level = LevelController::Existing();
    return level ? static_cast<int>(level->enemies.size()) : 0;
}

}  // namespace

void BotPilot::Awake() {
    engine::GameObject::DontDestroyOnLoad(&gameObject());
}

std::string BotPilot::Status() const {
    if (last_ != GAME_STATE::GAME_PLAY) return {};
    char text[120];
    std::snprintf(text, sizeof text, "stage %d level %d: %.1f s, %d enemies left", current_.stage,
                  current_.level, engine::Time::time() - playStart_, EnemiesLeft());
    return text;
}

void BotPilot::Update() {
    if (gaveUp_) return;
    const OnGameManager* session = OnGameManager::Existing();
    const GAME_STATE state = session ? session->game_State : GAME_STATE::GAME_COMPLETE;
    Observe(state);
    if (state == GAME_STATE::GAME_PLAY) {
        Play();
        return;
    }
    if (pressed_) ReleaseStick();
    const GamePanel* panel = GamePanel::existing();
    const bool offered = (state == GAME_STATE::GAME_PREPARE || state == GAME_STATE::GAME_REVIVAL) && panel &&
                         panel->btnHowToPlay && panel->btnHowToPlay->gameObject().IsActiveInHierarchy();
    if (!offered) {
        waitingSince_ = -1;
        return;
    }
    const double now = engine::Time::time();
    if (waitingSince_ < 0) waitingSince_ = now;
    if (now - waitingSince_ >= kTapDelay) {
        // Only a button the finger can reach: a popup over it (the pick-item cards) takes the tap.
        engine::EventSystem* events = engine::EventSystem::Current();
        const engine::GameObject* top =
            events ? events->Raycast(engine::EventSystem::ScreenCentreOf(panel->btnHowToPlay->gameObject()))
                   : nullptr;
        if (top && top->transform().IsChildOf(&panel->btnHowToPlay->transform()))
            events->Click(panel->btnHowToPlay->gameObject());
        waitingSince_ = now + 1;  // one tap; the next one a second later if the first went astray
    }
}

void BotPilot::Observe(GAME_STATE state) {
    const double now = engine::Time::time();
    if (state == GAME_STATE::GAME_PLAY && last_ != GAME_STATE::GAME_PLAY && last_ != GAME_STATE::GAME_PAUSE) {
        const OnGameData& progress = DataManager::instance()->userData.onGameData;
        current_ = {};
        current_.stage = progress.CurrentStage;
        current_.level = progress.CurrentLevelOnStage;
        playStart_ = now;
    }
    if (last_ == GAME_STATE::GAME_PLAY &&
        (state == GAME_STATE::GAME_COMPLETE || state == GAME_STATE::GAME_OVER)) {
        current_.outcome =
            state == GAME_STATE::GAME_COMPLETE ? LevelResult::Outcome::Won : LevelResult::Outcome::Lost;
        current_.seconds = static_cast<float>(now - playStart_);
        current_.enemiesLeft = EnemiesLeft();
        results_.push_back(current_);
        if (onResult) onResult(current_);
    }
    if (state == GAME_STATE::GAME_PLAY && now - playStart_ > levelTimeLimit) {
        current_.outcome = LevelResult::Outcome::TimedOut;
        current_.seconds = static_cast<float>(now - playStart_);
        current_.enemiesLeft = EnemiesLeft();
        results_.push_back(current_);
        gaveUp_ = true;
        if (pressed_) ReleaseStick();
        if (onResult) onResult(current_);
    }
    last_ = state;
}

void BotPilot::Play() {
    LevelController* level = LevelController::Existing();
    if (level_.Get() != level) {
        level_ = level;
        planner_.grid().Build();
        plan_ = {};
        lastLook_ = engine::Time::time();
    }
    const PlayerController* player = PlayerController::existing();
    if (!player || planner_.grid().Empty()) return;
    const double now = engine::Time::time();
    planner_.sight().Look(static_cast<float>(now - lastLook_));
    lastLook_ = now;
    planner_.NewLook();

    const Vec3 here = player->transform().GetPosition();
    const bool exposed = planner_.sight().Dangerous({here.x, 0.1f, here.z});
    if (--framesToPlan_ <= 0 || plan_.path.size() < 2 || exposed) {
        plan_ = exposed ? planner_.Escape(here) : planner_.Attack(here);
        framesToPlan_ = kPlanEvery;
    }
    // Caught in the open with no cover close by: let go, and the disguise (if the run has one) hides us.
    const bool disguise =
        player->IsSkillUsing(SPECIAL_TYPE::TRANSFORM) || player->IsSkillUsing(SPECIAL_TYPE::INVISIBLE);
    const float escapeLength = static_cast<float>(plan_.path.size()) * BotGrid::kCell;
    if (exposed && disguise && (plan_.path.empty() || escapeLength > 2.5f)) {
        if (pressed_) ReleaseStick();
        return;
    }
    if (plan_.path.size() < 2) {
        Stick({});
        return;
    }
    const Vec3 aim = PursuitPoint(here);
    const Vec3 direction = Flat(aim - here);
    if (direction.Length() < 0.15f) {
        Stick({});
        return;
    }
    // Turn before running: the avatar turns in proportion to how far off it faces.
    const float alignment = Dot(player->transform().Forward(), direction.Normalized());
    const float magnitude = std::clamp(alignment, 0.25f, 1.0f);
    Stick(DeflectionFor(direction, magnitude));
}

Vec3 BotPilot::PursuitPoint(Vec3 from) const {
    const auto& path = plan_.path;
    Vec3 best = path.size() > 1 ? path[1] : path.front();
    for (size_t i = 1; i < path.size() && i <= 8; ++i) {
        if (Distance(Flat(path[i]), Flat(from)) > 3.0f) break;
        if (planner_.grid().Clear(from, path[i])) best = path[i];
    }
    return best;
}

Vec2 BotPilot::DeflectionFor(Vec3 direction, float magnitude) const {
    Vec3 forward{0, 0, 1}, right{1, 0, 0};
    if (const engine::Camera* camera = engine::Camera::main()) {
        const engine::Quat r = camera->transform().GetRotation();
        forward = Flat(r.Rotate(Vec3::Forward())).Normalized();
        right = r.Rotate({1, 0, 0});
    }
    const Vec3 d = direction.Normalized();
    Vec2 stick{Dot(d, right), Dot(d, forward)};
    const float length = stick.Length();
    return length > 1e-4f ? stick * (magnitude / length) : Vec2{};
}

void BotPilot::Stick(Vec2 deflection) {
    engine::EventSystem* events = engine::EventSystem::Current();
    const PlayerController* player = PlayerController::existing();
    const engine::VirtualJoystick* stick = player ? player->variableJoystick.Get() : nullptr;
    if (!events || !stick) return;
    // A finger that came down on something else (a popup still closing over the stick) is lifted, and
    // the next frame presses again.
    if (pressed_ && !stick->IsPressed() && engine::Time::frameCount() - pressFrame_ > 1) {
        ReleaseStick();
        return;
    }
    if (!pressed_) {
        pressFrame_ = engine::Time::frameCount();
        const Vec2 screen = engine::Screen::size();
        base_ = {screen.x * 0.5f, screen.y * 0.3f};
        events->QueuePointerDown(base_);
        finger_ = base_;
        pressed_ = true;
    }
    const engine::Canvas* canvas = engine::Canvas::RootOf(stick->gameObject());
    const float reach = stick->Reach() * (canvas ? canvas->ScaleFactor() : 1.0f);
    const Vec2 target = base_ + deflection * reach;
    if (!(target == finger_)) {
        events->QueuePointerMove(target);
        finger_ = target;
    }
}

void BotPilot::ReleaseStick() {
    if (engine::EventSystem* events = engine::EventSystem::Current()) events->QueuePointerUp(finger_);
    pressed_ = false;
}

}  // namespace game
