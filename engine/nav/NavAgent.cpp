/*
 * Steers one agent over a navigation mesh. A new destination is only noted, or the end of the
 * current path slid to it; the next Update plans the route, measures what is left, changes the
 * velocity within the acceleration limit, moves and turns. The Detour corridor holds the agent's
 * position as well as its path, so planning, steering and moving all start from it. Nothing
 * advances between calls to Update, and an agent whose last Warp found no polygon stays put until
 * another Warp finds one.
 */
#include "engine/nav/NavAgent.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourPathCorridor.h>

#include <cmath>

#include "engine/nav/detail/NavMeshImpl.h"

namespace engine {
namespace {

constexpr int kMaxCorners = 4;
// Closer than this to the end of its path, an agent has arrived.
constexpr float kArrived = 0.01f;
// A destination that moves less than this slides the end of the path instead of planning anew.
constexpr float kSlideTarget = 1.0f;

void Store(Vec3 v, float* out) {
    out[0] = v.x, out[1] = v.y, out[2] = v.z;
}
float PlanarDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

// Pending and hasPath can both be true: after a far change of destination the old path stays until
// the next Update plans. Stopped is independent of both.
struct NavAgent::State {
    dtPathCorridor corridor;
    bool onMesh = false;
    bool pending = false;
    bool hasPath = false;
    bool stopped = false;
    NavPathStatus status = NavPathStatus::Invalid;
    Vec3 destination;
    Vec3 velocity;
    float yaw = 0;
    float remaining = 0;
    Vec3 steering;
};

// The mesh must not be null, since Warp reads it at once. The corridor needs its storage from init
// before Warp can reset it.
NavAgent::NavAgent(std::shared_ptr<const NavMesh> mesh, Vec3 position, const NavAgentParams& agentParams)
    : params(agentParams), mesh_(std::move(mesh)), state_(std::make_unique<State>()) {
    state_->corridor.init(NavMesh::Impl::kMaxPath);
    Warp(position);
}

// Defined here because the unique_ptr can only delete State where the type is complete.
NavAgent::~NavAgent() = default;

void NavAgent::Warp(Vec3 position) {
    State& s = *state_;
    float p[3], on[3];
    Store(position, p);
    dtPolyRef ref = mesh_->impl_->Nearest(p, on);
    s.onMesh = ref != 0;
    s.corridor.reset(ref, s.onMesh ? on : p);
    s.velocity = {};
    s.steering = Position();
    // The old corridor is gone, so a journey under way is planned again from the new place, or
    // dropped when that is off the mesh.
    if (s.hasPath || s.pending) {
        s.hasPath = false;
        s.pending = s.onMesh;
    }
}

bool NavAgent::SetDestination(Vec3 destination) {
    State& s = *state_;
    if (!s.onMesh) return false;
    // Measured against the stored destination, which stays as it was, so tiny steps add up until
    // they count as a move.
    if ((s.pending || s.hasPath) && Distance(destination, s.destination) < 1e-3f) return true;
    const Vec3 previous = s.destination;
    s.destination = destination;
    if (s.hasPath && !s.pending && s.status == NavPathStatus::Complete &&
        Distance(destination, previous) < kSlideTarget) {
        const NavMesh::Impl& m = *mesh_->impl_;
        float p[3], on[3];
        Store(destination, p);
        // The slide counts only if the path's end really got there. If an edge holds it 0.1 m
        // short, that exceeds kArrived and a full plan follows.
        if (m.Nearest(p, on) && s.corridor.moveTargetPosition(on, m.query, &m.filter) &&
            dtVdist2D(s.corridor.getTarget(), on) < kArrived)
            return true;
    }
    s.pending = true;
    return true;
}

Vec3 NavAgent::Destination() const {
    return state_->destination;
}

void NavAgent::ResetPath() {
    State& s = *state_;
    s.pending = s.hasPath = false;
    s.status = NavPathStatus::Invalid;
    s.remaining = 0;
    float pos[3];
    dtVcopy(pos, s.corridor.getPos());
    // Shrinks the corridor to the agent's own polygon. The velocity stays, so later Updates brake
    // it to rest.
    s.corridor.reset(s.corridor.getFirstPoly(), pos);
}

void NavAgent::Stop() {
    state_->stopped = true;
}

void NavAgent::Resume() {
    state_->stopped = false;
}

bool NavAgent::IsStopped() const {
    return state_->stopped;
}

void NavAgent::Plan() {
    State& s = *state_;
    const NavMesh::Impl& m = *mesh_->impl_;
    s.pending = false;
    s.hasPath = false;
    s.status = NavPathStatus::Invalid;
    float pos[3], dest[3], destOn[3];
    dtVcopy(pos, s.corridor.getPos());
    Store(s.destination, dest);
    dtPolyRef startRef = s.corridor.getFirstPoly(), endRef = m.Nearest(dest, destOn);
    if (!startRef || !endRef) return;
    int count = 0;
    if (dtStatusFailed(m.query->findPath(startRef, endRef, pos, destOn, &m.filter, m.path, &count,
                                         NavMesh::Impl::kMaxPath)) ||
        count == 0)
        return;
    // When the goal can't be reached, Detour's path ends at the polygon it found nearest to it;
    // the target becomes that polygon's closest point to the goal.
    const bool partial = m.path[count - 1] != endRef;
    float target[3];
    if (partial)
        m.query->closestPointOnPoly(m.path[count - 1], destOn, target, nullptr);
    else
        dtVcopy(target, destOn);
    s.corridor.setCorridor(target, m.path, count);
    s.hasPath = true;
    s.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
}

void NavAgent::Update(float dt) {
    State& s = *state_;
    if (!s.onMesh || dt <= 0) return;
    if (s.pending) Plan();
    const NavMesh::Impl& m = *mesh_->impl_;
    const Vec3 pos = Position();
    Vec3 desired;
    s.steering = pos;
    if (s.hasPath) {
        float corners[kMaxCorners * 3];
        unsigned char flags[kMaxCorners];
        dtPolyRef polys[kMaxCorners];
        const int n = s.corridor.findCorners(corners, flags, polys, kMaxCorners, m.query, &m.filter);
        float remaining = 0;
        Vec3 previous = pos;
        for (int i = 0; i < n; ++i) {
            remaining += PlanarDistance(previous, mesh_->impl_->OnFloor(corners + i * 3));
            previous = mesh_->impl_->OnFloor(corners + i * 3);
        }
        // More corners than were asked for: the rest of the way counts as a straight line to the end.
        if (n == 0 || !(flags[n - 1] & DT_STRAIGHTPATH_END))
            remaining += PlanarDistance(previous, mesh_->impl_->OnFloor(s.corridor.getTarget()));
        s.remaining = remaining;
        if (n > 0) s.steering = mesh_->impl_->OnFloor(corners);
        // Arrival drops the path but keeps the status. Past this test remaining exceeds
        // stoppingDistance, so the square root below never sees a negative number.
        if (remaining <= std::max(params.stoppingDistance, kArrived)) {
            s.hasPath = false;
        } else if (!s.stopped) {
            Vec3 toward{s.steering.x - pos.x, 0, s.steering.z - pos.z};
            float speed = params.speed;
            // The highest speed that can still brake in time: with acceleration 8 and 1 m to go,
            // sqrt(2 * 8 * 1) = 4 m/s.
            if (params.autoBraking)
                speed = std::min(speed,
                                 std::sqrt(2 * params.acceleration * (remaining - params.stoppingDistance)));
            desired = toward.Normalized() * speed;
        }
    }
    Vec3 change = desired - s.velocity;
    const float most = params.acceleration * dt, size = change.Length();
    if (size > most) change = change * (most / size);
    s.velocity += change;
    const float speed = s.velocity.Length();
    if (speed < 1e-4f) {
        s.velocity = {};
        return;
    }
    float next[3];
    Store(pos + s.velocity * dt, next);
    // Moving through the corridor keeps the agent on the mesh and its first polygon up to date.
    s.corridor.movePosition(next, m.query, &m.filter);
    float facing = std::atan2(s.velocity.x, s.velocity.z) * kRad2Deg;
    // The remainder picks the shorter way round: from yaw 170 to facing -170 it turns 20 degrees,
    // not -340.
    float turn = std::remainder(facing - s.yaw, 360.0f), most_turn = params.angularSpeed * dt;
    s.yaw += std::clamp(turn, -most_turn, most_turn);
}

bool NavAgent::IsOnNavMesh() const {
    return state_->onMesh;
}

bool NavAgent::HasPath() const {
    return state_->hasPath;
}

bool NavAgent::PathPending() const {
    return state_->pending;
}

NavPathStatus NavAgent::PathStatus() const {
    return state_->status;
}

// While a plan is pending this is still the previous figure, so check PathPending before taking a
// small value for arrival.
float NavAgent::RemainingDistance() const {
    return state_->hasPath || state_->pending ? state_->remaining : 0;
}

Vec3 NavAgent::SteeringTarget() const {
    return state_->steering;
}

Vec3 NavAgent::Position() const {
    return mesh_->impl_->OnFloor(state_->corridor.getPos());
}

Vec3 NavAgent::Velocity() const {
    return state_->velocity;
}

float NavAgent::Yaw() const {
    return state_->yaw;
}

void NavAgent::SetYaw(float degrees) {
    state_->yaw = degrees;
}

}  // namespace engine
