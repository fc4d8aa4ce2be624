// The avatar of a stage scene: dressed as the selected (or tried) character, moved and turned with the
// stick, with health, damage, death and revival. While the stick is released it takes its special form
// when a skill gives one (a disguise, or invisibility). Attacks are chosen by PlayerAttack; this
// controller only faces the target and holds still during the swing. Subscribed to the session.
#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/base/Math.h"
#include "engine/core/Ref.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/components/CharacterController.h"
#include "engine/routine/Routine.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/catalogue/CharacterItem.h"
#include "game/content/ItemTypes.h"
#include "game/core/FastSingleton.h"
#include "game/gameplay/BulletController.h"
#include "game/gameplay/GameState.h"
#include "game/gameplay/IWeapon.h"
#include "game/services/analytics/EventParams.h"

namespace game {

class IHealthBarCollumn;
class PlayerAttack;
class PlayerModel;
class PlayerSkillController;

class PlayerController : public FastSingleton<PlayerController>, public IGameSubscriber {
public:
    enum class PLAYER_STATE : int32_t { HUMAN = 0, TRANSFORM = 1, INVI = 2 };

    static constexpr float moveSpeed = 1.2f;                ///< movement factor
    static constexpr float Gravity = 20;                    ///< m/s²
    static constexpr engine::Vec3 FIXED_SCALE{25, 25, 25};  ///< scale of the shown avatar model
    /// Seconds the revival effect shields a revived player.
    static constexpr float kRevivalEffectSeconds = 2;

    bool isRevival = false;
    engine::Ref<engine::Animator> animator;  ///< its node is scaled to show or hide the avatar
    engine::Ref<engine::CharacterController> characterController;
    engine::Ref<engine::Component> healthBarCollumn;  ///< an IHealthBarCollumn, found when created
    engine::Ref<engine::GameObject> revivalEffect;    ///< while it shows, hits are ignored
    float RotationSpeed = 240;
    engine::Vec3 _moveDir;
    engine::Ref<engine::VirtualJoystick> variableJoystick;
    engine::Ref<PlayerAttack> playerAttack;
    float increaseSpeed = 1;  ///< 1.1 while the speed skill is on
    PLAYER_STATE playerState = PLAYER_STATE::HUMAN;
    EventParams eventParams;
    CharacterItem characterData;
    int health = 0;
    int armor = 0, maxArmor = 0;
    bool isShield = false;
    engine::Ref<engine::MeshRenderer> characterMesh;  ///< takes the character's colour
    engine::Ref<PlayerModel> playerModel;
    engine::Ref<PlayerSkillController> playerSkillController;
    engine::Ref<engine::GameObject> transformGameobject;  ///< the disguise
    engine::Ref<engine::GameObject> shieldGameobject;
    std::string healEffect;              ///< template spawned on healing
    engine::Ref<engine::Transform> gun;  ///< gun holder, back at rest when idle
    int characterID = 0;
    bool isLive = false;  ///< movement, attack and damage are allowed
    bool isAttacking = false;
    bool isDodgeFromBulletEnemyBoss = false;
    WEAPON_TYPE weaponType = WEAPON_TYPE::Sword;

    // The session (IGameSubscriber).
    void GamePrepare() override;
    void GameStart() override;
    void GameRevival() override;
    void GamePause() override { isLive = false; }
    void GameResume() override { isLive = true; }
    void GameOver() override;
    void GameCompleted() override;

    /// Takes up the weapon of `type` with its numbers; returns its controller (nullptr when none).
    IWeapon* PlayerChooseWeapon(WEAPON_TYPE type, bool isSetup);
    void AttackBySword(engine::Transform& target);
    void AttackByGun(engine::Transform& target);
    void PlayerBeingDamage(int damage, BULLET_TYPE bulletType);
    void Heal(int amount);
    void Speed(int percent);
    void ActiveTransforms();
    void ActiveInvisible();
    void ActiveMagnet() {}
    void ActiveShield(float timer);
    void ActiveArmor(int count) { armor = maxArmor = count; }
    bool IsSkillUsing(SPECIAL_TYPE type) const;
    /// Shows (FIXED_SCALE) or hides (scale 0) the avatar model.
    void SetPlayerActive(bool active);
    void PlayRunAnim();
    void PlayIdleAnim();
    void PlayAttackAnim();

    void SetupPlayer();
    /// Connects the stick's press, drag and release (once).
    void SetupJoystick();

protected:
    void SingletonAwake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    IHealthBarCollumn* HealthBar() const;
    void ShowHealthBar(bool shown);
    void Face(engine::Transform& target);
    engine::Routine AttackFor(float seconds);
    engine::Routine SpecialForm();
    engine::Routine BossHitWindow();
    engine::Routine ShieldFor(float seconds);
    engine::Routine RevivalGuard();
    void OnStickDown();
    void OnStickDrag();
    void OnStickUp();
    /// Footsteps follow the stick: a stride at full tilt, slower as it is pushed less.
    void Stride(float stick, float dt);

    engine::RoutineHandle specialForm_;
    bool joystickConnected_ = false;
    float strideDone_ = 0;  ///< of the current stride, 0..1
};

}  // namespace game
