/*
 * Drives the hero through a level: the session's events open and close play, the stick moves it,
 * and hits lower its health until it dies. Most entry points check isLive first, so GameStart has
 * to follow GamePrepare before the stick or a hit has any effect. Running and attacking exclude
 * each other through isAttacking, which a timed routine clears again. Releasing the stick starts a
 * routine that may swap the model for a disguise or hide it, and the next press undoes that.
 * Health lives here during play and passes to the stored progress when a level ends.
 */
#include "game/gameplay/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/TransformTweens.h"
#include "game/catalogue/GlobalConfig.h"
#include "game/core/DataHelper.h"
#include "game/core/DataManager.h"
#include "game/core/Define.h"
#include "game/gameplay/GameplayHud.h"
#include "game/gameplay/GunsConfig.h"
#include "game/gameplay/IHealthBarCollumn.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/OnGameManager.h"
#include "game/gameplay/PlayerAttack.h"
#include "game/gameplay/PlayerModel.h"
#include "game/gameplay/PlayerSkillController.h"
#include "game/gameplay/StickSteering.h"
#include "game/gameplay/WeaponPistolController.h"
#include "game/gameplay/WeaponSwordController.h"
#include "game/services/analytics/AnalyticHelper.h"
#include "game/services/audio/SoundManager.h"
#include "game/services/audio/VibrationManager.h"
#include "game/services/remoteconfig/RemoteConfigManager.h"
#include "game/util/DebugHelper.h"

namespace game {

using engine::Vec3;

namespace {

// These are the times the hero stands still for a swing or a shot. They are separate from the
// weapon's cool-down, which decides when the next attack may begin.
constexpr float kSwordAttackSeconds = 0.5f;
constexpr float kGunAttackSeconds = 0.3f;
constexpr float kBossHitWindowSeconds = 0.2f;

// The effect and disguise objects are optional, so an unset reference is simply passed over.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// A bar handed over beforehand is kept; otherwise the HUD is searched for one. It is stored as a
// Component because showing and scaling it need its object, and HealthBar casts it back to the
// interface.
void PlayerController::SingletonAwake() {
    if (!healthBarCollumn)
        if (IHealthBarCollumn* bar = GameplayHud::Find<IHealthBarCollumn>())
            healthBarCollumn = dynamic_cast<engine::Component*>(bar);
}

void PlayerController::Start() {
    if (OnGameManager* session = OnGameManager::Instance()) session->AddSubcriber(this);
}

IHealthBarCollumn* PlayerController::HealthBar() const {
    return dynamic_cast<IHealthBarCollumn*>(healthBarCollumn.Get());
}

void PlayerController::ShowHealthBar(bool shown) {
    if (healthBarCollumn) healthBarCollumn->gameObject().SetActive(shown);
}

// --- the session ---

void PlayerController::GamePrepare() {
    ShowHealthBar(false);
    isLive = false;
    SetupPlayer();
    SetupJoystick();
}

// Opens play both for a fresh level and after a revival. Only a start that follows GameRevival
// shows the protective effect, and the flag is then dropped so that the next ordinary start comes
// without it.
void PlayerController::GameStart() {
    isLive = true;
    if (isRevival && revivalEffect) {
        revivalEffect->SetActive(true);
        StartCoroutine(RevivalGuard());
    }
    isRevival = false;
    if (healthBarCollumn) {
        ShowHealthBar(true);
        engine::Transform& bar = healthBarCollumn->transform();
        // The bar grows from nothing to full size within a second; OutBack carries it slightly
        // past full size before it settles.
        bar.SetLocalScale(Vec3::Zero());
        engine::DOScale(bar, Vec3::One(), 1).SetEase(engine::Ease::OutBack);
    }
}

void PlayerController::GameRevival() {
    // If the last enemy is already gone there is nothing to come back for, so the level counts as
    // won. Returning here skips the refill: the stored health stays at zero or below, and the next
    // SetupPlayer turns that into full health.
    const LevelController* level = LevelController::Existing();
    if (level && level->enemies.empty()) {
        if (OnGameManager* session = OnGameManager::Instance()) session->GameCompleted();
        return;
    }
    isRevival = true;
    isLive = false;
    isAttacking = false;
    health = characterData.maxHealth;
    if (IHealthBarCollumn* bar = HealthBar()) bar->SetHealth(health);
    DataManager::Progress().Health = health;
    if (animator) animator->Rebind();
    // A revived hero starts with the sword again, whatever was in hand at death.
    if (playerAttack) playerAttack->SetupWeapon(WEAPON_TYPE::Sword, true);
}

void PlayerController::GameOver() {
    isLive = false;
    DataManager::Progress().Health = health;
}

void PlayerController::GameCompleted() {
    isLive = false;
    // The remaining health carries over, since SetupPlayer reads it back when the next level is
    // prepared.
    DataManager::Progress().Health = health;
    PlayIdleAnim();
}

// --- set-up ---

void PlayerController::SetupPlayer() {
    UserData& user = DataManager::instance()->userData;
    // A character on trial takes precedence over the selected one. With Try at 3 and Selected at 1
    // the hero is 3; with Try at 0 it is 1. Zero means no trial, so character 0 can only come from
    // the selection.
    const int tried = DataHelper::GetInt(user.items, Define::CHARACTER::Try, 0);
    characterID = tried > 0 ? tried : DataHelper::GetInt(user.items, Define::CHARACTER::Selected, 0);
    const auto& characters = GlobalConfig::instance()->characters;
    if (characterID < 0 || characterID >= static_cast<int>(characters.size())) {
        DebugHelper::Error("PlayerController: no character " + std::to_string(characterID) +
                           " in the catalogue; playing the first one");
        characterID = 0;
    }
    // With an empty catalogue even index 0 does not exist, so characterData keeps what it had.
    if (!characters.empty()) characterData = characters[characterID];
    if (characterMesh && characterMesh->material) characterMesh->material->color = characterData.material;
    if (playerModel) playerModel->SetupModels(characterID);

    health = DataManager::Progress().Health;
    // Stored health is used only if it fits this character. With a maximum of 100, a stored 40
    // stays 40, while 0 (a death) or 130 (left by a stronger hero) becomes 100.
    if (health <= 0 || health > characterData.maxHealth) health = characterData.maxHealth;
    if (IHealthBarCollumn* bar = HealthBar()) bar->Init(characterData.maxHealth, health);
    if (playerAttack) playerAttack->SetupWeapon(WEAPON_TYPE::Sword, true);
    // The configuration overwrites the disguise flag at every preparation, including one set by
    // ActiveTransforms. The invisibility flag is not touched here.
    if (playerSkillController)
        playerSkillController->isSpecialTransform = RemoteConfigManager::Config().isActiveTransform;

    eventParams.Clear();
    eventParams.Set("stage", DataManager::Progress().CurrentStage);
    eventParams.Set("level", DataManager::Progress().CurrentLevelOnStage);
    eventParams.Set("hero_id", characterID);
    AnalyticHelper::LogEvent("use_heroes", eventParams);
}

void PlayerController::SetupJoystick() {
    engine::VirtualJoystick* stick = variableJoystick.Get();
    // Preparation can happen more than once, and a second connection would run each handler twice.
    // Without a stick the flag stays false, so a later call can still connect.
    if (!stick || joystickConnected_) return;
    joystickConnected_ = true;
    stick->onPointerDown.Add(*this, [this] { OnStickDown(); });
    stick->onDrag.Add(*this, [this] { OnStickDrag(); });
    stick->onPointerUp.Add(*this, [this] { OnStickUp(); });
}

// --- the stick and movement ---

void PlayerController::OnStickDown() {
    if (!isLive) return;
    // A form still waiting to be applied must be stopped, or it would hide the hero in the middle
    // of the run. The lines below undo one that has already been applied.
    if (specialForm_) StopCoroutine(specialForm_);
    specialForm_ = {};
    playerState = PLAYER_STATE::HUMAN;
    Show(transformGameobject, false);
    SetPlayerActive(true);
    PlayRunAnim();
}

void PlayerController::OnStickDrag() {
    // Each drag event turns the hero in addition to the turn made by FixedUpdate.
    if (!isLive || isAttacking) return;
    StickSteering::Turn(transform(), StickSteering::Wish(variableJoystick.Get()), RotationSpeed,
                        engine::Time::fixedDeltaTime());
}

void PlayerController::OnStickUp() {
    if (!isLive) return;
    // The handle is kept so that the next press can cancel the routine.
    specialForm_ = StartCoroutine(SpecialForm());
}

// Chooses the form one frame after the release; invisibility wins when both skills are on.
// playerState changes at once, but the model is swapped only after a running swing ends, so the
// attack stays visible. For INVI neither the disguise nor the hero is shown.
engine::Routine PlayerController::SpecialForm() {
    PlayIdleAnim();
    co_await engine::WaitForNextFrame{};
    const PlayerSkillController* skills = playerSkillController.Get();
    if (skills && skills->isSpecialInvisible)
        playerState = PLAYER_STATE::INVI;
    else if (skills && skills->isSpecialTransform)
        playerState = PLAYER_STATE::TRANSFORM;
    else
        playerState = PLAYER_STATE::HUMAN;
    while (isAttacking)
        co_await engine::WaitForNextFrame{};
    Show(transformGameobject, playerState == PLAYER_STATE::TRANSFORM);
    SetPlayerActive(playerState == PLAYER_STATE::HUMAN);
    specialForm_ = {};
}

void PlayerController::FixedUpdate() {
    // During an attack the whole step is skipped, so the hero neither walks nor falls.
    if (!isLive || isAttacking) return;
    const float dt = engine::Time::fixedDeltaTime();
    const Vec3 wish = StickSteering::Wish(variableJoystick.Get());
    StickSteering::Turn(transform(), wish, RotationSpeed, dt);
    engine::CharacterController* body = characterController.Get();
    // On the ground the velocity is rebuilt each step along the facing, not along the stick, so a
    // change of direction runs in an arc and a released stick stops the hero at once. In the air
    // the old velocity is kept and only gravity adds to it.
    if (!body || body->isGrounded())
        _moveDir = transform().Forward() *
                   (wish.Length() * DataManager::Progress().Speed * GlobalConfig::instance()->moveSpeed);
    // Gravity applies on the ground too, giving a small downward push: with a step of 0.02 s, y
    // drops by 0.4. The rebuild above keeps this from piling up while grounded.
    _moveDir.y -= Gravity * dt;
    const Vec3 motion = _moveDir * (increaseSpeed * moveSpeed * dt);
    if (!body || body->isGrounded()) Stride(wish.Length(), dt);
    if (body)
        body->Move(motion);
    else
        transform().SetPosition(transform().GetPosition() + motion);
}

// Adds up the fraction of a stride covered in each step. At full tilt, normal speed and a step of
// 0.02 s that is 0.0625, so a footstep sounds about every 16 steps; at half tilt, about every 32.
void PlayerController::Stride(float stick, float dt) {
    // A hero at a run takes about three strides a second; a disguise moves without a sound.
    constexpr float kStrideSeconds = 0.32f;
    if (stick <= 0 || playerState != PLAYER_STATE::HUMAN) {
        // Starting from zero puts the first footstep of a new run one whole stride away.
        strideDone_ = 0;
        return;
    }
    strideDone_ += stick * increaseSpeed * dt / kStrideSeconds;
    if (strideDone_ < 1) return;
    // Subtracting one instead of clearing keeps the remainder, so the rhythm does not drift.
    strideDone_ -= 1;
    SoundManager::PlayEffect(SoundManager::Effect::Step);
}

// --- attacks and damage ---

void PlayerController::Face(engine::Transform& target) {
    const Vec3 to = target.GetPosition() - transform().GetPosition();
    // With the target straight above or below there is no direction to face, and atan2 of two
    // zeros would snap the hero to yaw 0. Height is ignored otherwise: a target towards +x gives
    // 90 degrees, one towards +z gives 0.
    if (std::abs(to.x) + std::abs(to.z) < 1e-6f) return;
    transform().SetRotation(engine::Quat::Euler({0, std::atan2(to.x, to.z) * engine::kRad2Deg, 0}));
}

engine::Routine PlayerController::AttackFor(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    isAttacking = false;
}

// Only holds and turns the hero; the animation is started separately through PlayAttackAnim.
void PlayerController::AttackBySword(engine::Transform& target) {
    isAttacking = true;
    Face(target);
    StartCoroutine(AttackFor(kSwordAttackSeconds));
}

void PlayerController::AttackByGun(engine::Transform& target) {
    isAttacking = true;
    Face(target);
    StartCoroutine(AttackFor(kGunAttackSeconds));
}

engine::Routine PlayerController::BossHitWindow() {
    co_await engine::WaitForSeconds{kBossHitWindowSeconds};
    isDodgeFromBulletEnemyBoss = false;
}

// Hiding the effect is what ends the protection, because PlayerBeingDamage tests whether the
// effect is showing and not a flag of its own.
engine::Routine PlayerController::RevivalGuard() {
    co_await engine::WaitForSeconds{kRevivalEffectSeconds};
    Show(revivalEffect, false);
}

// Filters a hit in order: revival effect, not live, boss window, shield, armour, and only then
// health. The damage must not be negative, since clamp needs its lower bound at or below the upper
// one.
void PlayerController::PlayerBeingDamage(int damage, BULLET_TYPE bulletType) {
    if (revivalEffect && revivalEffect->IsActiveInHierarchy()) {
        DebugHelper::Error("PlayerBeingDamage revivalEffect");
        return;
    }
    if (!isLive) {
        DebugHelper::Error("PlayerBeingDamage isLive");
        return;
    }
    // After a boss hit, further boss hits are ignored for 0.2 seconds. The window opens before the
    // shield is checked, so a shielded hit starts it as well.
    if (bulletType == BULLET_TYPE::ENEMY_BOSS) {
        if (isDodgeFromBulletEnemyBoss) return;
        isDodgeFromBulletEnemyBoss = true;
        StartCoroutine(BossHitWindow());
    }
    // A raised shield takes every hit; armour takes hits point for point until it is spent.
    if (isShield) return;
    // With armour 3 and damage 5, three points are absorbed, the armour falls to 0 and health
    // loses 2. With armour 8 nothing gets through, and the method ends without touching the bar or
    // vibrating.
    const int absorbed = std::clamp(armor, 0, damage);
    armor -= absorbed;
    damage -= absorbed;
    if (damage <= 0) return;
    health -= damage;
    if (IHealthBarCollumn* bar = HealthBar()) bar->SetHealth(health);
    if (health <= 0) {
        // Cleared before the session is told, so another hit in the same frame cannot end the game
        // twice. The disguise comes off and the model is shown so that the death can be seen.
        isLive = false;
        Show(transformGameobject, false);
        SetPlayerActive(true);
        if (animator) animator->SetTrigger(std::string(Define::ANIM_TAG::Die));
        if (OnGameManager* session = OnGameManager::Instance()) session->GameOver();
    }
    VibrationManager::VibrateHeavy();
}

void PlayerController::Heal(int amount) {
    // Healing stops at the character's maximum and leaves isLive alone, so it does not bring back
    // a dead hero.
    health = std::min(health + amount, characterData.maxHealth);
    if (IHealthBarCollumn* bar = HealthBar()) bar->SetHealth(health);
    if (!healEffect.empty()) engine::Resources::Instantiate(healEffect, &transform());
}

// --- skills ---

void PlayerController::Speed(int) {
    // The percentage passed in is ignored; the skill controller decides the effect.
    if (playerSkillController) playerSkillController->ActivateSpecialSkill(SPECIAL_TYPE::SPEED, true);
}

void PlayerController::ActiveTransforms() {
    // Sets only the flag. SpecialForm reads it after the next release of the stick, so the look
    // does not change at once.
    if (playerSkillController) playerSkillController->isSpecialTransform = true;
}

void PlayerController::ActiveInvisible() {
    if (playerSkillController) playerSkillController->isSpecialInvisible = true;
}

engine::Routine PlayerController::ShieldFor(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    Show(shieldGameobject, false);
    isShield = false;
}

void PlayerController::ActiveShield(float timer) {
    // The flag is what blocks damage, so the shield works even without an object to show.
    isShield = true;
    Show(shieldGameobject, true);
    StartCoroutine(ShieldFor(timer));
}

bool PlayerController::IsSkillUsing(SPECIAL_TYPE type) const {
    const PlayerSkillController* skills = playerSkillController.Get();
    if (!skills) return false;
    switch (type) {
        case SPECIAL_TYPE::SPEED:
            return skills->isSpecialSpeed;
        case SPECIAL_TYPE::TRANSFORM:
            return skills->isSpecialTransform;
        case SPECIAL_TYPE::INVISIBLE:
            return skills->isSpecialInvisible;
        // ActiveMagnet does nothing here, so the magnet is never reported as in use.
        case SPECIAL_TYPE::MAGNET:
            return false;
    }
    return false;
}

// --- weapons and the model ---

IWeapon* PlayerController::PlayerChooseWeapon(WEAPON_TYPE type, bool isSetup) {
    // The weapon type and the animator flags change first and stay changed even when no controller
    // is found and nullptr is returned.
    weaponType = type;
    if (animator) {
        animator->SetBool("useGun", type == WEAPON_TYPE::Gun);
        // Both run flags are written because PlayIdleAnim clears only the one named after the
        // current weapon; the previous weapon's flag would otherwise stay set. During set-up both
        // go off, so the hero stands still.
        animator->SetBool("RunGun", !isSetup && type == WEAPON_TYPE::Gun);
        animator->SetBool("RunSword", !isSetup && type == WEAPON_TYPE::Sword);
    }
    GunsConfig* guns = GunsConfig::instance();
    PlayerModel* model = playerModel.Get();
    if (!model) return nullptr;
    switch (type) {
        case WEAPON_TYPE::Sword: {
            const int id = guns->GetCurrentSwordID();
            model->ActiveSword(id);
            WeaponSwordController* sword = model->GetSword(id);
            if (!sword) return nullptr;
            // The sword's reach and cool-down come from the character, while a gun below brings
            // its own numbers from its catalogue item.
            sword->weaponRange = characterData.rangeAttack;
            sword->coldown = characterData.coldownAttack;
            sword->cartridge = -10;
            sword->character = &transform();
            return sword;
        }
        case WEAPON_TYPE::Gun: {
            const int id = guns->GetCurrentGunID();
            model->ActiveGun(id);
            WeaponPistolController* pistol = model->GetGun(id);
            if (!pistol) return nullptr;
            const GunItem& item = guns->GetCurrentGun();
            pistol->weaponRange = item.range;
            pistol->coldown = static_cast<float>(item.coldown);
            pistol->cartridge = item.cartridge;
            pistol->character = &transform();
            return pistol;
        }
    }
    return nullptr;
}

void PlayerController::SetPlayerActive(bool active) {
    // Scaling to zero hides the model while its object stays active.
    if (animator) animator->transform().SetLocalScale(active ? FIXED_SCALE : Vec3::Zero());
}

void PlayerController::PlayRunAnim() {
    if (animator) animator->SetBool(std::string("Run") + WeaponName(weaponType), true);
}

void PlayerController::PlayIdleAnim() {
    if (animator) animator->SetBool(std::string("Run") + WeaponName(weaponType), false);
    // Puts the gun holder back to its rest position and rotation; its own scale is passed in so
    // that it stays as it is.
    if (gun) gun->SetLocalPose(Vec3::Zero(), engine::Quat::Identity(), gun->GetLocalScale());
}

void PlayerController::PlayAttackAnim() {
    if (animator) animator->SetTrigger(std::string("Attack") + WeaponName(weaponType));
}

}  // namespace game
