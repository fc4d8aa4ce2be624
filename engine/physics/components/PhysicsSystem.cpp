/*
 * Keeps Collider components and the physics world in step. Add makes a world collider for a
 * component and picks its body type from the object tree; Remove takes it out again. A run pushes
 * the poses and layers that game code changed, steps the world, pulls back the positions of
 * simulated bodies and then hands the trigger events to the components. The synced fields on a
 * Collider hold the last pose exchanged, which is how a move by game code is told from one made by
 * the step.
 */
#include "engine/physics/components/PhysicsSystem.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/SystemInstance.h"
#include "engine/core/Time.h"
#include "engine/physics/components/CharacterController.h"
#include "engine/physics/components/Collider.h"
#include "engine/physics/components/Rigidbody.h"

namespace engine {
namespace {

float Yaw(Quat rotation) {
    return rotation.EulerAngles().y;
}

bool Live(const Component* c) {
    return c && !c->IsDestroyed() && c->IsActiveAndEnabled();
}

}  // namespace

PhysicsSystem::PhysicsSystem(const PhysicsSettings& settings)
    : EngineSystem(PhaseBit(SystemPhase::AfterFixedUpdate), kOrder), world_(settings) {
    SystemInstance<PhysicsSystem>::Set(Engine::Get(), this);
    Engine::Get().AddSystem(this);
    // Colliders enabled before the system existed join now.
    for (Collider* c : FindObjectsOfType<Collider>())
        if (c->IsActiveAndEnabled()) Add(*c);
}

PhysicsSystem::~PhysicsSystem() {
    // Add skips a collider that has an id, so the ids are emptied here to let a later system take
    // the same colliders in.
    for (Collider* c : colliders_)
        c->id_ = {};
    SystemInstance<PhysicsSystem>::Clear(engine(), this);
}

PhysicsSystem* PhysicsSystem::Current() {
    return SystemInstance<PhysicsSystem>::Get();
}

void PhysicsSystem::WarnMissing(const std::string& objectName) {
    static bool warned = false;
    if (!warned)
        Log::Warning("The collider on '" + objectName +
                     "' has no physics world; create a PhysicsSystem after the Engine.");
    warned = true;
}

void PhysicsSystem::Add(Collider& c) {
    if (c.id_) return;
    GameObject& go = c.gameObject();
    c.character_ = dynamic_cast<CharacterController*>(&c) != nullptr;
    c.follower_ = false;
    BodyType type = BodyType::Static;
    // The colliders of one moving body (its own and those riding on it) never touch each other.
    auto groupOf = [](const GameObject& body) { return body.GetId().index + 1; };
    // Static colliders keep group 0; the 1 added in groupOf keeps an object with index 0 from
    // sharing it.
    uint32_t group = 0;
    // Only the collider that the Rigidbody names as its body becomes that body. Another collider
    // on the same object falls through to the walk below, which starts at the object itself, finds
    // the same Rigidbody and makes it a follower in the same group. A disabled Rigidbody counts
    // for nothing, so the walk goes on to the parents.
    Rigidbody* own = go.GetComponent<Rigidbody>();
    if (c.character_) {
        type = BodyType::Kinematic;
        group = groupOf(go);
    } else if (Live(own) && own->body() == &c) {
        type = own->isKinematic() ? BodyType::Kinematic : BodyType::Dynamic;
        group = groupOf(go);
    } else {
        // Anything above it that moves makes it move along.
        for (Transform* t = &c.transform(); t; t = t->GetParent())
            if (Live(t->gameObject().GetComponent<Rigidbody>()) ||
                Live(t->gameObject().GetComponent<CharacterController>())) {
                type = BodyType::Kinematic;
                c.follower_ = true;
                group = groupOf(t->gameObject());
                break;
            }
    }
    ColliderDef def;
    def.group = group;
    def.bodyType = type;
    def.shape = c.ScaledShape();
    def.position = c.transform().GetPosition();
    def.yaw = Yaw(c.transform().GetRotation());
    def.isTrigger = c.isTrigger();
    def.layer = go.layer;
    def.userData = &c;
    c.id_ = world_.CreateCollider(def);
    c.bodyType_ = type;
    c.syncedPosition_ = def.position;
    c.syncedRotation_ = c.transform().GetRotation();
    c.syncedLayer_ = go.layer;
    colliders_.push_back(&c);
}

void PhysicsSystem::Remove(Collider& c) {
    if (!c.id_) return;
    std::erase(colliders_, &c);
    world_.DestroyCollider(c.id_);
    // Emptied before the callbacks run, so one that leads back to Remove for this collider returns
    // at once.
    c.id_ = {};
    // Its contacts end now, while both colliders still exist.
    std::vector<TriggerEvent> exits;
    // A local list, because Remove can be called from a callback while Run is still going through
    // events_.
    world_.TakeTriggerEvents(exits);
    Deliver(exits);
}

void PhysicsSystem::PushPose(Collider& c) {
    const int layer = c.gameObject().layer;
    if (layer != c.syncedLayer_) {
        world_.SetLayer(c.id_, layer);
        c.syncedLayer_ = layer;
    }
    const Vec3 p = c.transform().GetPosition();
    const Quat r = c.transform().GetRotation();
    // Unchanged since the last exchange: the body is left to the simulation, and a static collider
    // is not touched.
    if (p == c.syncedPosition_ && r == c.syncedRotation_) return;
    // A kinematic body that only moved sweeps through the step and pushes what it meets; anything else,
    // and any turn, is a teleport.
    if (c.bodyType_ == BodyType::Kinematic && !c.character_ && r == c.syncedRotation_)
        world_.MovePosition(c.id_, p);
    else
        world_.SetPose(c.id_, p, Yaw(r));
    c.syncedPosition_ = p;
    c.syncedRotation_ = r;
}

void PhysicsSystem::PullPose(Collider& c) {
    const Vec3 p = world_.GetPosition(c.id_);
    // Recording the pulled position keeps the next PushPose from taking the step's own motion for
    // a teleport. Rotation is not pulled.
    if (p == c.syncedPosition_) return;
    c.transform().SetPosition(p);
    c.syncedPosition_ = p;
}

void PhysicsSystem::Run(SystemPhase) {
    const float dt = Time::fixedDeltaTime();
    for (Collider* c : colliders_)
        PushPose(*c);
    world_.Step(dt);
    // Followers take their pose from their Transform and characters from Move, so the world's
    // position is not written back to them.
    for (Collider* c : colliders_)
        if (c->bodyType_ != BodyType::Static && !c->follower_ && !c->character_) PullPose(*c);
    world_.TakeTriggerEvents(events_);
    Deliver(events_);
}

void PhysicsSystem::Deliver(const std::vector<TriggerEvent>& events) {
    std::vector<Component*> receivers;
    auto notify = [&](Collider& self, Collider& other, TriggerPhase phase) {
        // The components are copied to a list first, since a callback may add or remove some. Live
        // is then asked right before each call, because an earlier receiver may have disabled a
        // later one.
        receivers.clear();
        auto collect = [&](GameObject& go) {
            for (const auto& component : go.GetComponents())
                receivers.push_back(component.get());
        };
        collect(self.gameObject());
        Rigidbody* body = self.attachedRigidbody();
        // A collider on a child object also reports to the object holding its Rigidbody; the test
        // avoids telling the same object twice.
        if (body && &body->gameObject() != &self.gameObject()) collect(body->gameObject());
        for (Component* r : receivers) {
            if (!Live(r)) continue;
            if (phase == TriggerPhase::Enter)
                r->OnTriggerEnter(other);
            else
                r->OnTriggerExit(other);
        }
    };
    // Exit events go through even with a stale handle: Remove destroys the world collider before
    // delivering them, so the other side would otherwise never hear that the contact ended.
    for (const TriggerEvent& e : events) {
        // A collider taken away by an earlier callback of this batch starts no contact any more.
        if (e.phase == TriggerPhase::Enter && (!world_.IsValid(e.a) || !world_.IsValid(e.b))) continue;
        auto* a = static_cast<Collider*>(e.userA);
        auto* b = static_cast<Collider*>(e.userB);
        notify(*a, *b, e.phase);
        notify(*b, *a, e.phase);
    }
}

}  // namespace engine
