/*
 * Puts together a stage scene from code: the avatar with its weapons and forms, the follow camera,
 * the session and the canvas. Build makes the player first, because the camera, the joystick and
 * the display all take it as input. BuildPlayer adds the components, hangs the figure from
 * BuildFigure under a rig, then arms the weapon models and wires the forms and reactions to the
 * controller. PlayerModel carries the weapon and accessory lists between these steps, so it has to
 * be filled before anything reads it.
 */
#include "game/scenes/StageBuilder.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/components/CharacterController.h"
#include "engine/physics/components/SphereCollider.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/core/Define.h"
#include "game/gameplay/GunsConfig.h"
#include "game/gameplay/OnGameManager.h"
#include "game/gameplay/PhysicsLayers.h"
#include "game/gameplay/PlayerAttack.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PlayerFollow.h"
#include "game/gameplay/PlayerModel.h"
#include "game/gameplay/PlayerSkillController.h"
#include "game/gameplay/VisionTarget.h"
#include "game/gameplay/WeaponPistolController.h"
#include "game/gameplay/WeaponSwordController.h"
#include "game/scenes/GameplayTemplates.h"
#include "game/scenes/HudBuilder.h"
#include "game/scenes/LevelBuilder.h"
#include "game/ui/framework/UiBuild.h"
#include "game/visuals/CharacterLooks.h"
#include "game/visuals/EffectLooks.h"
#include "game/visuals/FallOnDeath.h"
#include "game/visuals/HiddenFormLook.h"
#include "game/visuals/HitReaction.h"
#include "game/visuals/WeaponLooks.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

// Makes a node under a parent that must exist; the position is set after parenting, so it is read
// in the parent's space, not the world's.
GameObject* Child(const std::string& name, GameObject* parent, Vec3 position = {}) {
    GameObject* node = GameObject::Create(name);
    node->transform().SetParent(&parent->transform(), false);
    node->transform().SetLocalPosition(position);
    return node;
}

/// The weapon models' holders and one model per sword and gun level, looks only.
void BuildWeaponModels(PlayerModel& model, GameObject* rig, const GameContent& content) {
    GameObject* swords = Child("Swords", rig);
    model.SwordParent = swords;
    // The list index is the only link between a model and its catalogue entry, so both loops keep
    // the catalogue's order. Levels count from 0: the first sword is built with level 0. An empty
    // list leaves just the holder.
    for (size_t i = 0; i < content.guns.swords.size(); ++i) {
        GameObject* sword = Child(content.guns.swords[i].name, swords, {0.45f, 1.0f, 0.2f});
        WeaponLooks::Sword(sword, static_cast<int>(i));
        model.swords.emplace_back(sword);
    }
    GameObject* guns = Child("Guns", rig);
    model.GunParent = guns;
    for (size_t i = 0; i < content.guns.guns.size(); ++i) {
        GameObject* gun = Child(content.guns.guns[i].name, guns, {0.35f, 1.1f, 0.3f});
        WeaponLooks::Gun(gun, static_cast<int>(i));
        model.guns.emplace_back(gun);
    }
}

/// The weapon controllers of the level's avatar on its weapon models.
void ArmWeapons(PlayerModel& model) {
    // Needs the lists that BuildWeaponModels fills; run earlier, it would arm nothing. Keeping
    // this apart from the figure lets BuildFigure serve places that show weapons without using
    // them.
    for (const auto& sword : model.swords)
        sword->AddComponent<WeaponSwordController>()->knifeEffect = GameplayTemplates::SlashEffect;
    for (const auto& gun : model.guns) {
        auto* pistol = gun->AddComponent<WeaponPistolController>();
        pistol->bulletTemplate = GameplayTemplates::PlayerBullet;
        // The muzzle sits 0.45 in front of the gun's own origin. With the gun at (0.35, 1.1, 0.3)
        // and no turn or scale of its own, shots start at (0.35, 1.1, 0.75) in the rig.
        pistol->bulletStartTransform = &Child("Muzzle", gun.Get(), {0, 0, 0.45f})->transform();
        pistol->muzzleFlashTemplate = GameplayTemplates::MuzzleFlash;
        pistol->tracerTemplate = GameplayTemplates::Tracer;
    }
}

GameObject* BuildCamera(GameObject* player) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<engine::Camera>()->fieldOfView = StageBuilder::kCameraFieldOfView;
    const Vec3 offset = StageBuilder::kCameraOffset;
    camera->transform().SetPosition(player->transform().GetPosition() + offset);
    // Looking down past the player by the angle that lifts it to its height on the screen.
    const float lift = std::atan((2 * StageBuilder::kPlayerScreenHeight - 1) *
                                 std::tan(StageBuilder::kCameraFieldOfView / 2 * engine::kDeg2Rad));
    // The first angle aims straight at the player; the lift tips the view further down, which
    // moves the player up the screen. For the offset (0, 21, 10.5) it is atan(21 / 10.5), about
    // 63.4 degrees. Height 0.58 maps to 0.16 on a -1 to 1 scale, and atan(0.16 * tan 21) adds
    // about 3.5, so the pitch is near 67. The yaw of 180 turns the camera towards -z, since it
    // stands on the +z side.
    const float pitch = (std::atan2(offset.y, std::hypot(offset.x, offset.z)) + lift) * engine::kRad2Deg;
    camera->transform().SetRotation(engine::Quat::Euler({pitch, 180, 0}));
    camera->AddComponent<PlayerFollow>()->PlayerTransform = &player->transform();
    return camera;
}

void BuildJoystick(GameObject* canvas, PlayerController& player) {
    GameObject* area = ui::Stretched("Joystick", canvas);
    // The clear image draws nothing visible but gives the whole area a surface to touch. The ring
    // and knob switch their raycast targets off so that they don't take the touch from it.
    area->AddComponent<engine::Image>()->color = Color::Clear();
    auto* stick = area->AddComponent<engine::VirtualJoystick>();
    GameObject* base = ui::Node("Background", area, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {320, 320});
    auto* ring = base->AddComponent<engine::Image>();
    ring->sprite = "joystick_ring";
    ring->color = {1, 1, 1, 0.35f};
    ring->raycastTarget = false;
    // The knob is a child of the ring, so it moves along wherever the ring is placed.
    GameObject* knob = ui::Node("Handle", base, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {140, 140});
    auto* dot = knob->AddComponent<engine::Image>();
    dot->sprite = "joystick_knob";
    dot->color = {1, 1, 1, 0.7f};
    dot->raycastTarget = false;
    stick->background = base->GetComponent<engine::RectTransform>();
    stick->handle = knob->GetComponent<engine::RectTransform>();
    player.variableJoystick = stick;
}

}  // namespace

engine::MeshRenderer* StageBuilder::BuildFigure(GameObject* rig, PlayerModel& model,
                                                const GameContent& content) {
    auto* body = CharacterLooks::Body(rig)->GetComponent<engine::MeshRenderer>();
    GameObject* accessories = Child("Accessories", rig);
    // One accessory per catalogue character, in catalogue order, so an index in the model's list
    // matches the character's place there.
    for (const CharacterConfig& character : content.catalogue.characters)
        model.accessories.emplace_back(CharacterLooks::Accessory(accessories, character));
    BuildWeaponModels(model, rig, content);
    return body;
}

GameObject* StageBuilder::BuildPlayer(const GameContent& content, const StageTheme& theme) {
    GameObject* player = GameObject::Create("Player");
    player->tag = std::string(Define::GAME_TAG::Player);
    player->layer = PhysicsLayers::Player;
    auto* body = player->AddComponent<engine::CharacterController>();
    body->SetRadius(LevelBuilder::kBodyRadius);
    body->SetHeight(LevelBuilder::kBodyHeight);
    // Raising the centre by half the height puts the bottom of the body at the node's origin,
    // where the figure's feet are.
    body->SetCenter({0, LevelBuilder::kBodyHeight / 2, 0});
    auto* controller = player->AddComponent<PlayerController>();
    player->AddComponent<VisionTarget>();
    auto* skills = player->AddComponent<PlayerSkillController>();
    auto* model = player->AddComponent<PlayerModel>();
    controller->characterController = body;
    controller->playerSkillController = skills;
    controller->playerModel = model;
    controller->healEffect = GameplayTemplates::HealEffect;

    // The model node is what the controller scales to show or hide the avatar; its rig undoes that scale
    // so that the parts below are laid out in metres.
    GameObject* modelNode = Child("Model", player);
    modelNode->transform().SetLocalScale(PlayerController::FIXED_SCALE);
    controller->animator = modelNode->AddComponent<engine::Animator>();
    GameObject* rig = Child("Rig", modelNode);
    const Vec3 fixed = PlayerController::FIXED_SCALE;
    // Each factor cancels its counterpart above: a scale of 2 would get 0.5 here, for a product of
    // 1. No component of FIXED_SCALE may be zero.
    rig->transform().SetLocalScale({1 / fixed.x, 1 / fixed.y, 1 / fixed.z});
    // BuildFigure must come before the next two lines: it fills the weapon lists that ArmWeapons
    // walks and sets GunParent, whose transform the controller takes.
    controller->characterMesh = BuildFigure(rig, *model, content);
    ArmWeapons(*model);
    controller->gun = &model->GunParent->transform();

    GameObject* attack = Child("Attack", player, {0, 1, 0});
    attack->layer = PhysicsLayers::PlayerAttack;
    auto* sphere = attack->AddComponent<engine::SphereCollider>();
    // A trigger reports overlaps without pushing bodies apart, so the attack sphere doesn't block
    // movement. It has its own node and layer, apart from the player's body.
    sphere->SetTrigger(true);
    auto* attackComponent = attack->AddComponent<PlayerAttack>();
    attackComponent->range = sphere;
    controller->playerAttack = attackComponent;

    controller->transformGameobject = CharacterLooks::Disguise(player, theme);
    controller->shieldGameobject = EffectLooks::Shield(player);
    controller->revivalEffect = EffectLooks::Revival(player);
    auto* hidden = player->AddComponent<HiddenFormLook>();
    hidden->player = controller;
    hidden->shimmer = CharacterLooks::Shimmer(player);
    // The player never vanishes behind a wall: whatever of its figure (or its disguise) a wall hides
    // shows as its silhouette. The figure's outline is what reads; its face, headgear and weapon would
    // only add draws.
    controller->characterMesh->silhouette = kPlayerSilhouette;
    // The disguise can consist of several meshes, so each is marked, while the figure needs just
    // its body. Both controller fields must already be set here.
    for (auto* part : controller->transformGameobject->GetComponentsInChildren<engine::MeshRenderer>(true))
        part->silhouette = kPlayerSilhouette;
    auto* hit = player->AddComponent<HitReaction>();
    // Health is read through a callback at the time of asking, not copied now. The Ref is tested
    // first, and an empty one reads as 0 health.
    hit->health = [controller = engine::Ref<PlayerController>(controller)] {
        return controller ? controller->health : 0;
    };
    // Reactions get the rig rather than the model node, whose scale the controller changes to show
    // or hide the avatar.
    hit->figure = rig;
    hit->burstOnKill = false;  // the hero falls instead
    auto* fall = player->AddComponent<FallOnDeath>();
    fall->player = controller;
    fall->figure = &rig->transform();
    return player;
}

void StageBuilder::Build(const std::vector<std::string>& levelTemplates, const GameContent& content,
                         const StageTheme& theme) {
    GameObject* player = BuildPlayer(content, theme);
    BuildCamera(player);
    GameObject::Create("GunsConfig")->AddComponent<GunsConfig>()->Configure(content.guns);
    auto* session = GameObject::Create("OnGameManager")->AddComponent<OnGameManager>();
    session->listLevelTemplates = levelTemplates;

    GameObject* canvas = ui::CanvasObject("Canvas", nullptr, 0);
    // The stick's area covers the canvas, so it is added ahead of the display's own widgets. The
    // popup layer is also created before HudBuilder runs, being one of its arguments.
    BuildJoystick(canvas, *player->GetComponent<PlayerController>());
    HudBuilder::Build(canvas, player, ui::PopupLayer(canvas), content, theme);
}

}  // namespace game
