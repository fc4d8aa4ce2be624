#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/physics/detail/ShapeGrid.h"

namespace engine {
namespace {

// A character keeps this far from what it slides along, so the next move starts outside it.
constexpr float kSkin = 0.005f;
// Bounds both the slide loop and each Depenetrate call. A character wedged between several
// colliders gives up what is left of its move after four contacts instead of looping on.
constexpr int kSlideIterations = 4;

// World z becomes Box2D's y. Height is dropped here, so callers that change it must store it in
// the slot themselves.
b2Vec2 Plane(Vec3 v) {
    return {v.x, v.z};
}
// Box2D turns counter-clockwise in its (x, y) = world (x, z); our yaw turns +z towards +x.
float ToAngle(float yawDegrees) {
    return -yawDegrees * kDeg2Rad;
}

struct Slot {
    uint32_t generation = 1;
    bool alive = false;
    ColliderDef def;
    b2Body* body = nullptr;
    float y = 0;   // Box2D keeps x and z; the height is ours
    float vy = 0;  // vertical velocity of a dynamic body
    // Set by MovePosition and consumed by the next Step; SetPose cancels it.
    bool hasMove = false;
    Vec3 moveTarget;
};

// Where a moving trigger started its step, for the contacts it passed through on the way.
struct TriggerStart {
    uint32_t index;
    float x, z;
};

// A body's velocity before a MovePosition lent it another one for a step.
struct MoveRestore {
    uint32_t index;
    b2Vec2 velocity;
    float vy;
};

// The ray as the grid takes it (unit direction), or nothing for one that cannot hit anything.
std::optional<PlanarRay> MakeRay(Vec3 origin, Vec3 direction, float maxDistance) {
    // The negated comparisons also reject NaN, which would pass a plain "too small" test. A zero
    // direction or a zero range gives no ray.
    const float squared = Dot(direction, direction);
    if (!(squared > 1e-18f) || !(maxDistance > 0) || !std::isfinite(origin.x + origin.y + origin.z))
        return std::nullopt;
    // The cones' directions come unit already.
    const Vec3 d = std::abs(squared - 1) < 1e-6f ? direction : direction / std::sqrt(squared);
    return PlanarRay(origin.x, origin.y, origin.z, d.x, d.y, d.z);
}

}  // namespace

struct PhysicsWorld::Impl : b2ContactFilter, b2ContactListener {
    explicit Impl(const PhysicsSettings& s) : settings(s), world(b2Vec2(0, 0)) {
        world.SetContactFilter(this);
        world.SetContactListener(this);
        // Sleeping bodies would stop updating their trigger contacts; levels are small enough to keep
        // every body awake.
        world.SetAllowSleeping(false);
    }

    PhysicsSettings settings;
    b2World world;
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
    ShapeGrid grid;
    bool staticDirty = false;
    bool movingDirty = false;
    int bodiesThatMove = 0;       // Box2D's dynamic and kinematic bodies
    std::vector<uint64_t> pairs;  // touching trigger pairs, (low slot << 32 | high slot), sorted
    std::vector<uint64_t> nextPairs;
    std::vector<TriggerEvent> events;
    std::vector<const ShapeGrid::Item*> near;
    std::vector<ShapeGrid::Hit> gridHits;
    std::vector<PlanarRay> fanRays;
    std::vector<float> fanDistances;
    std::vector<size_t> fanSlots;  // the direction each ray of fanRays stands for
    std::vector<MoveRestore> moveRestores;
    std::vector<TriggerStart> triggerStarts;

    // The ray direction has unit length, so the hit distance is in metres and scales the direction
    // directly.
    RayHit HitOf(const PlanarRay& ray, const ShapeGrid::Hit& h) const {
        Vec3 point{ray.ox + ray.dx * h.distance, ray.oy + ray.dy * h.distance, ray.oz + ray.dz * h.distance};
        return {IdOf(h.owner), slots[h.owner].def.userData, point, h.distance};
    }

    // Returns null for the empty handle, an index out of range, a dead slot or an older
    // generation. The public calls rely on this to ignore stale handles. The pointer holds until
    // the next CreateCollider, which may grow the table.
    Slot* Find(ColliderId id) {
        if (!id || id.index >= slots.size()) return nullptr;
        Slot& s = slots[id.index];
        return s.alive && s.generation == id.generation ? &s : nullptr;
    }
    ColliderId IdOf(uint32_t index) const { return {index, slots[index].generation}; }
    static uint32_t SlotOf(b2Fixture* f) { return static_cast<uint32_t>(f->GetUserData().pointer); }

    Vec3 Position(const Slot& s) const {
        b2Vec2 p = s.body->GetPosition();
        return {p.x, s.y, p.y};
    }
    // Inverse of ToAngle. The result is not wrapped, so a body that has spun for long can report
    // more than 360 degrees.
    float Yaw(const Slot& s) const { return -s.body->GetAngle() * kRad2Deg; }
    PlanarShape Placed(const Slot& s) const { return PlanarShape::Place(s.def.shape, Position(s), Yaw(s)); }

    void MarkDirty(const Slot& s) {
        if (s.def.bodyType == BodyType::Static)
            staticDirty = true;
        else
            movingDirty = true;
    }

    void AddFixture(Slot& s, uint32_t index) {
        const ShapeDef& shape = s.def.shape;
        // Both shapes are declared outside the branches because fd.shape points at one of them
        // until CreateFixture has made its own copy.
        b2PolygonShape box;
        b2CircleShape circle;
        b2FixtureDef fd;
        if (shape.type == ShapeType::Box) {
            box.SetAsBox(shape.halfExtents.x, shape.halfExtents.z, b2Vec2(shape.center.x, shape.center.z),
                         ToAngle(shape.yaw));
            fd.shape = &box;
        } else {
            circle.m_radius = shape.radius;
            circle.m_p = b2Vec2(shape.center.x, shape.center.z);
            fd.shape = &circle;
        }
        fd.density = 1;
        fd.friction = 0;  // bodies slide along walls instead of sticking to them
        fd.restitution = 0;
        fd.isSensor = s.def.isTrigger;
        // This is how SlotOf gets from a fixture in a contact back to the slot.
        fd.userData.pointer = index;
        s.body->CreateFixture(&fd);
    }

    // Every trigger contact of slot `index` ends now.
    void EndPairsOf(uint32_t index) {
        // Must run while the slot still has its old generation and user data, since MakeEvent
        // copies both into the Exit event. Removing the pair here also keeps the next step from
        // reporting the same exit again, or from crediting it to a new collider in a reused slot.
        std::erase_if(pairs, [&](uint64_t key) {
            uint32_t lo = static_cast<uint32_t>(key >> 32), hi = static_cast<uint32_t>(key);
            if (lo != index && hi != index) return false;
            events.push_back(MakeEvent(TriggerPhase::Exit, lo, hi));
            return true;
        });
    }

    TriggerEvent MakeEvent(TriggerPhase phase, uint32_t lo, uint32_t hi) const {
        // The trigger goes first.
        if (!slots[lo].def.isTrigger) std::swap(lo, hi);
        return {phase, IdOf(lo), IdOf(hi), slots[lo].def.userData, slots[hi].def.userData};
    }

    // Group 0 means no group, so two colliders that both have 0 can still touch.
    static bool SameGroup(const Slot& a, const Slot& b) {
        return a.def.group != 0 && a.def.group == b.def.group;
    }

    // The comparison is strict: an extent of 0 to 1 and one of 1 to 2 share an edge but do not
    // overlap, so a body resting exactly on top of another is not blocked by it.
    bool HeightsOverlap(uint32_t a, uint32_t b) const {
        const Slot &sa = slots[a], &sb = slots[b];
        return sa.y + sa.def.shape.YMin() < sb.y + sb.def.shape.YMax() &&
               sb.y + sb.def.shape.YMin() < sa.y + sa.def.shape.YMax();
    }

    // b2ContactFilter: the project's layer matrix, and nothing between two colliders that never move (a
    // trigger rides on a Box2D dynamic body so that it meets kinematic bodies too).
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        return MayTouch(slots[SlotOf(fa)], slots[SlotOf(fb)]);
    }
    // Shared by the Box2D filter and the swept trigger test, so a fast trigger obeys the same
    // layer and group rules as a slow one.
    bool MayTouch(const Slot& a, const Slot& b) const {
        if (a.def.bodyType == BodyType::Static && b.def.bodyType == BodyType::Static) return false;
        return !SameGroup(a, b) && settings.collisions.Collides(a.def.layer, b.def.layer);
    }
    // b2ContactListener: bodies at different heights pass each other.
    void PreSolve(b2Contact* contact, const b2Manifold*) override {
        // Disabling a contact lasts for the current step, so the heights are tested anew each
        // time. Box2D does not call PreSolve for sensors, which is why UpdateTriggerPairs makes
        // its own height test.
        if (!HeightsOverlap(SlotOf(contact->GetFixtureA()), SlotOf(contact->GetFixtureB())))
            contact->SetEnabled(false);
    }

    void UpdateTriggerPairs() {
        nextPairs.clear();
        for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
            // Box2D's list also holds contacts whose bounding boxes overlap while the shapes do
            // not touch yet.
            if (!c->IsTouching()) continue;
            b2Fixture *fa = c->GetFixtureA(), *fb = c->GetFixtureB();
            if (!fa->IsSensor() && !fb->IsSensor()) continue;
            uint32_t a = SlotOf(fa), b = SlotOf(fb);
            if (!HeightsOverlap(a, b)) continue;
            nextPairs.push_back(PairKey(a, b));
        }
        AddPassedThrough();
        std::sort(nextPairs.begin(), nextPairs.end());
        // A pair can come from both the contact list and the sweep; without this it would yield
        // two Enter events.
        nextPairs.erase(std::unique(nextPairs.begin(), nextPairs.end()), nextPairs.end());
        // Both lists are sorted: one merge finds the pairs that ended and the ones that began.
        size_t i = 0, j = 0;
        auto emit = [&](TriggerPhase phase, uint64_t key) {
            events.push_back(MakeEvent(phase, static_cast<uint32_t>(key >> 32), static_cast<uint32_t>(key)));
        };
        // With old pairs {A, B} and new pairs {B, C}, A is smaller than B and exits, B is in both
        // and is skipped, and C enters once the old list has run out.
        while (i < pairs.size() || j < nextPairs.size()) {
            if (j == nextPairs.size() || (i < pairs.size() && pairs[i] < nextPairs[j])) {
                emit(TriggerPhase::Exit, pairs[i++]);
            } else if (i == pairs.size() || nextPairs[j] < pairs[i]) {
                emit(TriggerPhase::Enter, nextPairs[j++]);
            } else {
                ++i, ++j;
            }
        }
        pairs.swap(nextPairs);
    }

    // The order of the arguments does not matter: slots 7 and 2 give 2 in the high half and 7 in
    // the low half either way, so one overlap has one key.
    static uint64_t PairKey(uint32_t a, uint32_t b) {
        return static_cast<uint64_t>(std::min(a, b)) << 32 | std::max(a, b);
    }

    // A bullet moves about a metre a step, more than a thin target is wide: Box2D, which only tests
    // where a sensor ends its step, would let it skip through. A trigger that moved farther than its own
    // radius also touches what its path crossed (entered this step, left at the next one).
    void AddPassedThrough() {
        if (triggerStarts.empty()) return;
        // Step has already marked the moving items dirty, so the grid now holds the poses at the
        // end of the step. The sweep tests the trigger's path against where the others ended up.
        EnsureIndexed();
        for (const TriggerStart& start : triggerStarts) {
            const Slot& s = slots[start.index];
            if (!s.alive || !s.def.enabled) continue;
            const PlanarShape end = Placed(s);
            // A box is swept as a circle with its smaller half size, so half sizes of 0.5 and 0.1
            // give a radius of 0.1.
            const float r = s.def.shape.type == ShapeType::Box
                                ? std::min(s.def.shape.halfExtents.x, s.def.shape.halfExtents.z)
                                : s.def.shape.radius;
            const float mx = end.CenterX() - start.x, mz = end.CenterZ() - start.z;
            // Compared squared to avoid a root. With a radius of 0.1, a move of 1 m gives 1
            // against 0.01 and is swept; a move of 0.05 m gives 0.0025 and is left to Box2D's
            // contacts.
            if (mx * mx + mz * mz <= r * r) continue;
            grid.Near({std::min(start.x, end.CenterX()) - r, std::min(start.z, end.CenterZ()) - r,
                       std::max(start.x, end.CenterX()) + r, std::max(start.z, end.CenterZ()) + r},
                      near);
            for (const ShapeGrid::Item* item : near) {
                SweepContact contact;
                if (item->owner != start.index && MayTouch(s, slots[item->owner]) &&
                    HeightsOverlap(start.index, item->owner) &&
                    item->shape.SweepCircle(start.x, start.z, r, mx, mz, contact))
                    nextPairs.push_back(PairKey(start.index, item->owner));
            }
        }
    }

    ShapeGrid::Item ItemOf(uint32_t index) const {
        const Slot& s = slots[index];
        return {Placed(s), LayerBit(s.def.layer), index, s.def.isTrigger, {}};  // the grid keeps the bounds
    }

    // Has to run before any grid query. It costs two flag tests when nothing has changed, so
    // several casts in a row share one rebuild.
    void EnsureIndexed() {
        if (staticDirty) {
            std::vector<ShapeGrid::Item> items;
            for (uint32_t i = 0; i < slots.size(); ++i)
                if (slots[i].alive && slots[i].def.enabled && slots[i].def.bodyType == BodyType::Static)
                    items.push_back(ItemOf(i));
            grid.SetStatic(std::move(items), settings.gridCellSize);
            staticDirty = false;
            // Replacing the static items also forces the moving ones to be binned again, so this
            // block must come before the moving one.
            movingDirty = true;
        }
        if (movingDirty) {
            auto& items = grid.MovingItems();
            items.clear();
            for (uint32_t i = 0; i < slots.size(); ++i)
                if (slots[i].alive && slots[i].def.enabled && slots[i].def.bodyType != BodyType::Static)
                    items.push_back(ItemOf(i));
            grid.IndexMoving();
            movingDirty = false;
        }
    }

    // The solid colliders a character at `self` bumps into: on a layer its own collides with, at a
    // height it spans.
    bool Blocks(const ShapeGrid::Item& item, uint32_t self, float yMin, float yMax) const {
        return item.owner != self && !item.trigger && !SameGroup(slots[self], slots[item.owner]) &&
               settings.collisions.Collides(slots[self].def.layer, slots[item.owner].def.layer) &&
               item.shape.OverlapsHeight(yMin, yMax);
    }

    // Pushes the circle at x, z out of whatever blocks it and changes x and z in place. Each push
    // counts at once for the colliders tested after it, and a new round starts from the new place
    // because one push may lead into a neighbour. It stops after a round without pushes or after
    // kSlideIterations rounds, so a tight spot may leave some overlap.
    void Depenetrate(uint32_t self, float radius, float yMin, float yMax, float& x, float& z) {
        for (int iteration = 0; iteration < kSlideIterations; ++iteration) {
            grid.Near({x - radius, z - radius, x + radius, z + radius}, near);
            bool pushed = false;
            for (const ShapeGrid::Item* item : near) {
                float px, pz;
                if (!Blocks(*item, self, yMin, yMax) || !item->shape.Penetration(x, z, radius, px, pz))
                    continue;
                float len = std::sqrt(px * px + pz * pz);
                // The skin is added along the push: a push of 0.1 on x moves the circle 0.105. A
                // push of zero length has no direction, and the test avoids dividing by zero.
                x += px + (len > 0 ? px / len * kSkin : 0);
                z += pz + (len > 0 ? pz / len * kSkin : 0);
                pushed = true;
            }
            if (!pushed) return;
        }
    }
};

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings) : impl_(std::make_unique<Impl>(settings)) {}

PhysicsWorld::~PhysicsWorld() = default;

const PhysicsSettings& PhysicsWorld::Settings() const {
    return impl_->settings;
}

ColliderId PhysicsWorld::CreateCollider(const ColliderDef& def) {
    Impl& w = *impl_;
    uint32_t index;
    if (w.freeSlots.empty()) {
        index = static_cast<uint32_t>(w.slots.size());
        w.slots.emplace_back();
    } else {
        index = w.freeSlots.back();
        w.freeSlots.pop_back();
    }
    Slot& s = w.slots[index];
    s.alive = true;
    s.def = def;
    s.def.layer = std::clamp(def.layer, 0, kLayerCount - 1);
    s.y = def.position.y;
    s.vy = 0;
    s.hasMove = false;

    b2BodyDef bd;
    // A trigger rides on a dynamic body whatever it is: Box2D finds no contacts between two bodies that
    // are not dynamic, and a sensor is never pushed, so its motion stays the one it is given.
    bd.type = def.isTrigger || def.bodyType == BodyType::Dynamic ? b2_dynamicBody
              : def.bodyType == BodyType::Kinematic              ? b2_kinematicBody
                                                                 : b2_staticBody;
    bd.position = Plane(def.position);
    bd.angle = ToAngle(def.yaw);
    bd.fixedRotation = def.fixedRotation || def.isTrigger || def.bodyType != BodyType::Dynamic;
    bd.gravityScale = 0;
    // A trigger that stays put (a pickup) starts asleep and stays so: Box2D solves every awake body as an
    // island of its own each step, timing it, while a sleeping one still meets what moves, which is awake.
    bd.awake = !(def.isTrigger && def.bodyType == BodyType::Static);
    bd.enabled = def.enabled;
    bd.userData.pointer = index;
    s.body = w.world.CreateBody(&bd);
    if (bd.type != b2_staticBody) ++w.bodiesThatMove;
    w.AddFixture(s, index);
    w.MarkDirty(s);
    return w.IdOf(index);
}

void PhysicsWorld::DestroyCollider(ColliderId id) {
    Impl& w = *impl_;
    Slot* s = w.Find(id);
    if (!s) return;
    w.EndPairsOf(id.index);
    w.MarkDirty(*s);
    if (s->body->GetType() != b2_staticBody) --w.bodiesThatMove;
    w.world.DestroyBody(s->body);
    s->body = nullptr;
    s->alive = false;
    s->def.userData = nullptr;
    if (++s->generation == 0) s->generation = 1;
    w.freeSlots.push_back(id.index);
}

bool PhysicsWorld::IsValid(ColliderId id) const {
    return impl_->Find(id) != nullptr;
}

void PhysicsWorld::SetEnabled(ColliderId id, bool enabled) {
    Impl& w = *impl_;
    Slot* s = w.Find(id);
    // Leaving early when the state is unchanged spares a needless grid rebuild.
    if (!s || s->def.enabled == enabled) return;
    s->def.enabled = enabled;
    s->body->SetEnabled(enabled);
    if (!enabled) w.EndPairsOf(id.index);
    w.MarkDirty(*s);
}

bool PhysicsWorld::IsEnabled(ColliderId id) const {
    const Slot* s = impl_->Find(id);
    return s && s->def.enabled;
}

void PhysicsWorld::SetLayer(ColliderId id, int layer) {
    Impl& w = *impl_;
    Slot* s = w.Find(id);
    if (!s) return;
    s->def.layer = std::clamp(layer, 0, kLayerCount - 1);
    // Makes Box2D run ShouldCollide again on contacts that exist already; otherwise they would go
    // on under the old layer. Trigger pairs follow at the next Step.
    s->body->GetFixtureList()->Refilter();
    w.MarkDirty(*s);
}

int PhysicsWorld::GetLayer(ColliderId id) const {
    const Slot* s = impl_->Find(id);
    return s ? s->def.layer : 0;
}

void PhysicsWorld::SetShape(ColliderId id, const ShapeDef& shape) {
    Impl& w = *impl_;
    Slot* s = w.Find(id);
    if (!s) return;
    s->def.shape = shape;
    // Each body has exactly one fixture, so the head of the list is the one to replace. The
    // trigger pairs are left alone: an overlap that outlasts the change of shape gives no Exit and
    // Enter.
    s->body->DestroyFixture(s->body->GetFixtureList());
    w.AddFixture(*s, id.index);
    w.MarkDirty(*s);
}

void* PhysicsWorld::GetUserData(ColliderId id) const {
    const Slot* s = impl_->Find(id);
    return s ? s->def.userData : nullptr;
}

void PhysicsWorld::SetPose(ColliderId id, Vec3 position, float yawDegrees) {
    Impl& w = *impl_;
    Slot* s = w.Find(id);
    if (!s) return;
    s->body->SetTransform(Plane(position), ToAngle(yawDegrees));
    s->y = position.y;
    // Drops a pending MovePosition, which would otherwise pull the body away from its new place in
    // the next step. The velocity is kept.
    s->hasMove = false;
    w.MarkDirty(*s);
}

Vec3 PhysicsWorld::GetPosition(ColliderId id) const {
    const Slot* s = impl_->Find(id);
    return s ? impl_->Position(*s) : Vec3{};
}

float PhysicsWorld::GetYaw(ColliderId id) const {
    const Slot* s = impl_->Find(id);
    return s ? impl_->Yaw(*s) : 0;
}

void PhysicsWorld::MovePosition(ColliderId id, Vec3 position) {
    Slot* s = impl_->Find(id);
    if (!s) return;
    // A static body has no velocity to lend, so it jumps at once and keeps its yaw. For the others
    // the last target given before a step wins.
    if (s->def.bodyType == BodyType::Static) {
        SetPose(id, position, impl_->Yaw(*s));
        return;
    }
    s->hasMove = true;
    s->moveTarget = position;
}

void PhysicsWorld::AddVelocityChange(ColliderId id, Vec3 deltaVelocity) {
    Slot* s = impl_->Find(id);
    if (!s || s->def.bodyType != BodyType::Dynamic) return;
    SetVelocity(id, GetVelocity(id) + deltaVelocity);
}

void PhysicsWorld::SetVelocity(ColliderId id, Vec3 velocity) {
    Slot* s = impl_->Find(id);
    if (!s || s->def.bodyType == BodyType::Static) return;
    // If a MovePosition is pending, Step saves this velocity and puts it back afterwards, so it
    // takes effect from the following step.
    s->body->SetLinearVelocity(Plane(velocity));
    s->vy = velocity.y;
}

Vec3 PhysicsWorld::GetVelocity(ColliderId id) const {
    const Slot* s = impl_->Find(id);
    if (!s) return {};
    b2Vec2 v = s->body->GetLinearVelocity();
    return {v.x, s->vy, v.y};
}

CharacterMove PhysicsWorld::MoveCharacter(ColliderId id, Vec3 delta) {
    Impl& w = *impl_;
    Slot* s = w.Find(id);
    if (!s || !s->def.enabled) return {};
    w.EnsureIndexed();
    const ShapeDef& shape = s->def.shape;
    // In the plane every character moves as a circle; a box uses its smaller half size, so its
    // corners may pass into walls.
    const float radius =
        shape.type == ShapeType::Box ? std::min(shape.halfExtents.x, shape.halfExtents.z) : shape.radius;
    const Vec3 start = w.Position(*s);
    // The height range is taken before the move and holds for the whole slide; delta.y is applied
    // afterwards and is limited by the floor alone.
    const float yMin = start.y + shape.YMin(), yMax = start.y + shape.YMax();
    // The shape's centre may sit off the body's origin; slide the centre, then put the body back around it.
    PlanarShape placed = w.Placed(*s);
    const float offX = placed.CenterX() - start.x, offZ = placed.CenterZ() - start.z;
    float x = placed.CenterX(), z = placed.CenterZ();

    CharacterMove result;
    // The sweeps need a start outside the colliders, and another body may have moved into the
    // character since its last move.
    w.Depenetrate(id.index, radius, yMin, yMax, x, z);
    float mx = delta.x, mz = delta.z;
    for (int iteration = 0; iteration < kSlideIterations && mx * mx + mz * mz > 1e-14f; ++iteration) {
        float reach = radius + kSkin;
        w.grid.Near({std::min(x, x + mx) - reach, std::min(z, z + mz) - reach, std::max(x, x + mx) + reach,
                     std::max(z, z + mz) + reach},
                    w.near);
        SweepContact first;
        for (const ShapeGrid::Item* item : w.near) {
            SweepContact c;
            if (w.Blocks(*item, id.index, yMin, yMax) && item->shape.SweepCircle(x, z, radius, mx, mz, c) &&
                c.fraction < first.fraction)
                first = c;
        }
        if (first.fraction >= 1) {
            x += mx;
            z += mz;
            break;
        }
        result.hitSides = true;
        // Up to the contact, then a skin's width out along the normal; what is left slides along it.
        x += mx * first.fraction + first.nx * kSkin;
        z += mz * first.fraction + first.nz * kSkin;
        // Moving by (1, 1) into a wall with normal (-1, 0) at fraction 0.5 leaves (0.5, 0.5). Its
        // part along the normal is -0.5, and taking that away leaves (0, 0.5), a slide along the
        // wall. A rest that already leads away from the wall is kept whole.
        float restX = mx * (1 - first.fraction), restZ = mz * (1 - first.fraction);
        float into = restX * first.nx + restZ * first.nz;
        if (into < 0) {
            restX -= first.nx * into;
            restZ -= first.nz * into;
        }
        mx = restX;
        mz = restZ;
    }
    w.Depenetrate(id.index, radius, yMin, yMax, x, z);

    float y = start.y + delta.y;
    // The body height at which the shape's bottom meets the floor: a sphere of radius 0.5 centred
    // on its body has YMin -0.5 and rests at 0.5 above a floor at 0.
    const float lowest = w.settings.floorHeight - shape.YMin();
    if (y <= lowest + kSkin) {
        y = std::max(y, lowest);
        // The skin's tolerance keeps a character grounded while it hovers a few millimetres up. An
        // upward move does not count, so the first step of a jump is already airborne.
        result.grounded = delta.y <= 0;
    }
    const Vec3 end{x - offX, y, z - offZ};
    s->body->SetTransform(Plane(end), s->body->GetAngle());
    s->y = y;
    w.movingDirty = true;
    // Includes the pushes out of overlaps, so it can differ from zero even when delta is zero.
    result.motion = end - start;
    return result;
}

void PhysicsWorld::Step(float dt) {
    Impl& w = *impl_;
    if (dt <= 0) return;
    std::vector<MoveRestore>& restores = w.moveRestores;
    restores.clear();
    for (uint32_t i = 0; i < w.slots.size(); ++i) {
        Slot& s = w.slots[i];
        if (!s.alive || !s.hasMove) continue;
        // A move is a velocity for one step, so that what it pushes is pushed and a wall stops it.
        restores.push_back({i, s.body->GetLinearVelocity(), s.vy});
        b2Vec2 p = s.body->GetPosition();
        s.body->SetLinearVelocity(b2Vec2((s.moveTarget.x - p.x) / dt, (s.moveTarget.z - p.y) / dt));
        s.vy = (s.moveTarget.y - s.y) / dt;
    }
    w.triggerStarts.clear();
    for (uint32_t i = 0; i < w.slots.size(); ++i) {
        const Slot& s = w.slots[i];
        if (s.alive && s.def.enabled && s.def.isTrigger && s.def.bodyType != BodyType::Static) {
            const PlanarShape placed = w.Placed(s);
            w.triggerStarts.push_back({i, placed.CenterX(), placed.CenterZ()});
        }
    }
    // Between levels the world may hold nothing that moves; a step of Box2D's still times its phases.
    if (w.bodiesThatMove > 0) w.world.Step(dt, 8, 3);
    for (Slot& s : w.slots)
        if (s.alive && s.def.enabled && s.def.bodyType != BodyType::Static) s.y += s.vy * dt;
    for (const MoveRestore& r : restores) {
        Slot& s = w.slots[r.index];
        if (s.def.bodyType == BodyType::Kinematic)  // nothing stops a kinematic move: land exactly
            s.body->SetTransform(Plane(s.moveTarget), s.body->GetAngle());
        s.body->SetLinearVelocity(r.velocity);
        s.vy = r.vy;
        s.hasMove = false;
    }
    w.movingDirty = true;
    w.UpdateTriggerPairs();
}

void PhysicsWorld::TakeTriggerEvents(std::vector<TriggerEvent>& out) {
    out.clear();
    // The caller's emptied vector becomes the new event queue, so its capacity is used again.
    out.swap(impl_->events);
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask, RayHit& hit) {
    Impl& w = *impl_;
    std::optional<PlanarRay> ray = MakeRay(origin, direction, maxDistance);
    if (!ray) return false;
    // Brings in moves made since the last step, so a cast right after SetPose or MoveCharacter
    // sees the new pose. On a miss the caller's hit is left untouched.
    w.EnsureIndexed();
    ShapeGrid::Hit h;
    if (!w.grid.Raycast(*ray, maxDistance, {layerMask, w.settings.queriesHitTriggers}, h)) return false;
    hit = w.HitOf(*ray, h);
    return true;
}

void PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                              std::vector<RayHit>& hits) {
    Impl& w = *impl_;
    hits.clear();
    std::optional<PlanarRay> ray = MakeRay(origin, direction, maxDistance);
    if (!ray) return;
    w.EnsureIndexed();
    w.grid.RaycastAll(*ray, maxDistance, {layerMask, w.settings.queriesHitTriggers}, w.gridHits);
    for (const ShapeGrid::Hit& h : w.gridHits)
        hits.push_back(w.HitOf(*ray, h));
}

void PhysicsWorld::RaycastFan(Vec3 origin, std::span<const Vec3> directions, float maxDistance,
                              uint32_t layerMask, std::span<float> distances) {
    Impl& w = *impl_;
    w.fanRays.clear();
    w.fanSlots.clear();
    for (size_t k = 0; k < directions.size(); ++k) {
        distances[k] = maxDistance;
        if (std::optional<PlanarRay> ray = MakeRay(origin, directions[k], maxDistance)) {
            w.fanRays.push_back(*ray);
            w.fanSlots.push_back(k);
        }
    }
    if (w.fanRays.empty()) return;
    w.EnsureIndexed();
    const ShapeGrid::Filter filter{layerMask, w.settings.queriesHitTriggers};
    if (w.fanRays.size() == directions.size()) {  // every direction a ray, as a cone's are
        w.grid.RaycastFan(w.fanRays, maxDistance, filter, distances);
        return;
    }
    w.fanDistances.resize(w.fanRays.size());
    w.grid.RaycastFan(w.fanRays, maxDistance, filter, w.fanDistances);
    for (size_t i = 0; i < w.fanSlots.size(); ++i)
        distances[w.fanSlots[i]] = w.fanDistances[i];
}

bool PhysicsWorld::FacingSides(Vec3 origin, float radius, Vec3 from, Vec3 to, uint32_t layerMask,
                               std::vector<OutlineSegment>& sides) {
    Impl& w = *impl_;
    w.EnsureIndexed();
    const PlanarRay first(origin.x, origin.y, origin.z, from.x, 0, from.z),
        last(origin.x, origin.y, origin.z, to.x, 0, to.z);
    return w.grid.FacingSides(first, last, radius, {layerMask, w.settings.queriesHitTriggers}, sides);
}

}  // namespace engine
