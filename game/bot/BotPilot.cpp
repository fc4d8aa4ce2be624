#include "game/bot/BotPilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/components/CharacterController.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/core/DataManager.h"
#include "game/gameplay/Enemy.h"
#include "game/gameplay/EnemyLOS.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/OnGameManager.h"
#include "game/gameplay/PlayerAttack.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/VisionTarget.h"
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
    if (!levelOpen_) return {};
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
        if (levelOpen_) Play();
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
    auto close = [&](LevelResult::Outcome outcome) {
        levelOpen_ = false;
        current_.outcome = outcome;
        current_.seconds = static_cast<float>(now - playStart_);
        current_.enemiesLeft = EnemiesLeft();
        results_.push_back(current_);
        if (onResult) onResult(current_);
    };
    if (state == GAME_STATE::GAME_PLAY && last_ != GAME_STATE::GAME_PLAY && last_ != GAME_STATE::GAME_PAUSE) {
        const OnGameData& progress = DataManager::Progress();
        current_ = {};
        current_.stage = progress.CurrentStage;
        current_.level = progress.CurrentLevelOnStage;
        current_.coinsAtStart = DataManager::instance()->userData.Currency;
        playStart_ = now;
        levelOpen_ = true;
    }
    if (levelOpen_ && last_ == GAME_STATE::GAME_PLAY && state == GAME_STATE::GAME_COMPLETE)
        close(LevelResult::Outcome::Won);
    if (levelOpen_ && last_ == GAME_STATE::GAME_PLAY && state == GAME_STATE::GAME_OVER)
        close(LevelResult::Outcome::Lost);
    if (levelOpen_ && now - playStart_ > levelTimeLimit) {
        if (pressed_) ReleaseStick();
        gaveUp_ = stopOnTimeout;
        close(LevelResult::Outcome::TimedOut);
    }
    last_ = state;
}

void BotPilot::Play() {
    LevelController* level = LevelController::Existing();
    const PlayerController* player = PlayerController::existing();
    if (!player || !player->characterController) return;
    if (level_.Get() != level) {
        level_ = level;
        planner_.grid().Build(player->characterController->radius());
        plan_ = {};
        lastLook_ = engine::Time::time();
    }
    if (planner_.grid().Empty()) return;
    const double now = engine::Time::time();
    planner_.sight().Look(static_cast<float>(now - lastLook_));
    lastLook_ = now;
    planner_.NewLook();

    const Vec3 here = player->transform().GetPosition();
    // The body sways about its path by a few hands: a look that just misses its centre may still find
    // it a moment later, so the spot counts as seen when any point a little around it is.
    int danger = 0;
    for (const Vec2 o : {Vec2{0, 0}, Vec2{kSway, 0}, Vec2{-kSway, 0}, Vec2{0, kSway}, Vec2{0, -kSway}})
        danger = std::max(danger, planner_.sight().Danger({here.x + o.x, 0.1f, here.z + o.y}));
    const bool exposed = danger > 0;
    if (exposed) lastThreat_ = now;
    if (now - lastThreat_ >= kCalm) troubledSince_ = now;
    const Enemy* seer = Seer(*player);
    const bool disguise =
        player->IsSkillUsing(SPECIAL_TYPE::TRANSFORM) || player->IsSkillUsing(SPECIAL_TYPE::INVISIBLE);
    if (trace && engine::Time::frameCount() % 30 == 0) Trace(*player, exposed);

    if (seer) {
        // Seen: strike the one who saw us if it is close, else get out of its sight.
        if (--framesToPlan_ <= 0 || plan_.path.size() < 2) {
            BotPlanner::Plan charge = planner_.Attack(here, seer, true);
            const float length = static_cast<float>(charge.path.size()) * BotGrid::kCell;
            // One that survives the blow is not charged: struck where it runs to, it turns on the bot
            // at once and keeps shooting while the sword cools down.
            const bool worth = seer->currentHealth <= 1;
            plan_ = !charge.path.empty() && length <= kChargeReach && worth ? std::move(charge)
                                                                            : planner_.Escape(here);
            framesToPlan_ = kPlanEvery;
        }
        Follow(*player);
        return;
    }
    // An enemy within the sword's reach that sees nothing of us this instant: come out and strike.
    if (StrikeChance(*player)) {
        plan_ = {};
        Stick({});
        return;
    }
    const BotSight::Sector* trouble = planner_.sight().Threat({here.x, 0.1f, here.z});
    if (disguise && now - troubledSince_ > kTrapped && ((trouble && trouble->post) || danger == 2) &&
        !planner_.sight().Approaching(here)) {
        // Hidden for long where a post's sweep keeps coming back, or where some look would catch the
        // body the moment it showed (a walker moves on by itself, but two rounds may keep a spot
        // watched): slip away to an unseen spot between two looks, never through what is seen now, and
        // only while no enemy would see it come out.
        if (--framesToPlan_ <= 0 || plan_.path.size() < 2) {
            plan_ = planner_.Escape(here, true);
            framesToPlan_ = kPlanEvery;
        }
        bool clear = plan_.path.size() >= 2 && !BotSight::SeenNow({here.x, 0.1f, here.z});
        for (size_t i = 1; i < plan_.path.size() && i <= 4; ++i)
            clear &= planner_.Danger(planner_.grid().CellOf(plan_.path[i])) < 2;
        if (clear)
            Follow(*player);
        else
            Hide(*player);
        return;
    }
    if (danger == 2) {
        // Seen the moment we show ourselves: hide in the disguise where we stand, or get out of the way.
        if (disguise) {
            Hide(*player);
            plan_ = {};
            return;
        }
        plan_ = planner_.Escape(here);
        framesToPlan_ = kPlanEvery;
        Follow(*player);
        return;
    }
    if (--framesToPlan_ <= 0 || plan_.path.size() < 2) {
        plan_ = planner_.Attack(here);
        // No unseen way to strike: wait beside a round, disguised, for an enemy to pass.
        if (plan_.path.empty() && disguise) plan_ = planner_.Ambush(here);
        framesToPlan_ = kPlanEvery;
    }
    // Where an enemy is only about to look, walk on only if the next step or two leave its sight and the
    // enemy is not close: a close one turning would see us before we are out.
    bool stay = plan_.path.size() < 2;
    if (exposed && !stay) {
        size_t clear = plan_.path.size();
        for (size_t i = 1; i < plan_.path.size() && i <= 4; ++i) {
            const int level = planner_.Danger(planner_.grid().CellOf(plan_.path[i]));
            if (level == 2) stay = true;
            if (level == 0 && clear == plan_.path.size()) clear = i;
        }
        const BotSight::Sector* threat = planner_.sight().Threat({here.x, 0.1f, here.z});
        const bool far = threat && Distance(Flat(threat->apex), Flat(here)) > kTurnReach;
        stay |= clear > 2 || !far;
    } else if (!stay) {
        // From an unseen spot, a step into what a close enemy is about to see waits for it to look.
        for (size_t i = 1; i < plan_.path.size() && i <= 2 && !stay; ++i) {
            const Vec3 step = plan_.path[i];
            if (planner_.Danger(planner_.grid().CellOf(step)) == 0) continue;
            const BotSight::Sector* threat = planner_.sight().Threat({step.x, 0.1f, step.z});
            stay = !threat || Distance(Flat(threat->apex), Flat(step)) <= kTurnReach;
        }
    }
    // Hidden in the disguise, it comes out only once its spot has stayed out of every look a while: a
    // spot that is clear one moment is often seen again the next (a cone sweeping, a walker turning).
    stay |= disguise && player->playerState != PlayerController::PLAYER_STATE::HUMAN &&
            (now - lastThreat_ < kCalm || planner_.sight().Approaching(here));
    if (stay) {
        if (disguise)
            Hide(*player);
        else
            Stick({});
        return;
    }
    Follow(*player);
}

void BotPilot::Hide(const PlayerController& player) {
    if (pressed_) {
        ReleaseStick();
        return;
    }
    // The disguise comes a frame after letting go; one that never held the stick taps it first.
    if (player.playerState == PlayerController::PLAYER_STATE::HUMAN &&
        engine::Time::frameCount() > releasedAt_ + 5)
        Stick({});
}

bool BotPilot::StrikeChance(const PlayerController& player) const {
    if (player.playerAttack && player.playerAttack->attackTime > 0.05f) return false;
    const Vec3 here = player.transform().GetPosition();
    const Vec3 at{here.x, 0.1f, here.z};
    bool inReach = false, tough = false;
    for (const Enemy* e : Enemy::All()) {
        if (e->died || !e->IsActiveAndEnabled()) continue;
        if (Distance(Flat(e->transform().GetPosition()), Flat(here)) >= kStrikeReach) continue;
        inReach = true;
        tough |= e->currentHealth > 1;
    }
    if (!inReach || BotSight::SeenNow(at)) return false;
    // One that survives the blow (a boss runs, but a shot it started flies on) is struck only where no
    // enemy is about to look either; one that falls at once may be struck where one is.
    const int danger = planner_.sight().Danger(at);
    return tough ? danger == 0 : danger < 2;
}

void BotPilot::Follow(const PlayerController& player) {
    const Vec3 here = player.transform().GetPosition();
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
    const float alignment = Dot(player.transform().Forward(), direction.Normalized());
    const float magnitude = std::clamp(alignment, 0.25f, 1.0f);
    Stick(DeflectionFor(direction, magnitude));
}

const Enemy* BotPilot::Seer(const PlayerController& player) const {
    const Enemy* nearest = nullptr;
    float best = 0;
    for (const Enemy* e : Enemy::All()) {
        const EnemyLOS* los = e->enemyLOS.Get();
        if (e->died || !los || !los->seen_character ||
            &los->seen_character->gameObject() != &player.gameObject())
            continue;
        if (los->state != EnemyLOSState::Found_And_Shoot && los->state != EnemyLOSState::Chase) continue;
        const float d = Distance(e->transform().GetPosition(), player.transform().GetPosition());
        if (!nearest || d < best) {
            nearest = e;
            best = d;
        }
    }
    return nearest;
}

void BotPilot::Trace(const PlayerController& player, bool exposed) const {
    char line[256];
    const Vec3 p = player.transform().GetPosition();
    const engine::VirtualJoystick* stick = player.variableJoystick.Get();
    std::snprintf(
        line, sizeof line,
        "bot t=%.1f at (%.1f, %.1f) health %d form %d%s%s%s stick (%.2f, %.2f)%s; plan %zu cells to %s",
        engine::Time::time(), p.x, p.z, player.health, static_cast<int>(player.playerState),
        exposed ? " EXPOSED" : "", player.isAttacking ? " attacking" : "",
        player.IsSkillUsing(SPECIAL_TYPE::TRANSFORM) ? "" : " no-disguise",
        stick ? stick->Horizontal() : 0.0f, stick ? stick->Vertical() : 0.0f, pressed_ ? " pressed" : "",
        plan_.path.size(), plan_.target ? plan_.target->gameObject().GetName().c_str() : "-");
    std::string text = line;
    if (const BotSight::Sector* threat = planner_.sight().Threat({p.x, 0.1f, p.z})) {
        std::snprintf(line, sizeof line, " threat %s%s from (%.1f, %.1f) facing (%.2f, %.2f)",
                      threat->enemy->gameObject().GetName().c_str(), threat->now ? " now" : "",
                      threat->apex.x, threat->apex.z, threat->forward.x, threat->forward.z);
        text += line;
    }
    for (const Enemy* e : Enemy::All()) {
        if (e->died) continue;
        const Vec3 q = e->transform().GetPosition();
        const EnemyLOS* los = e->enemyLOS.Get();
        std::snprintf(line, sizeof line, " | %s (%.1f, %.1f) yaw %.0f state %d",
                      e->gameObject().GetName().c_str(), q.x, q.z,
                      e->transform().GetRotation().EulerAngles().y, los ? static_cast<int>(los->state) : -1);
        text += line;
    }
    engine::Log::Info(text);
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
    if (!pressed_) {
        // Where a right thumb rests holding the phone: low and left of the item buttons' column, well
        // under the hero, so the stick's ring covers neither the hero nor a button.
        const Vec2 screen = engine::Screen::size();
        base_ = {screen.x * 0.4f, screen.y * 0.16f};
        // The finger comes down on the stick only: on a popup still closing over it, lifting the finger
        // again would press that popup's button.
        const engine::GameObject* top = events->Raycast(base_);
        if (!top || !top->transform().IsChildOf(&stick->transform())) return;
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
    releasedAt_ = engine::Time::frameCount();
}

}  // namespace game
