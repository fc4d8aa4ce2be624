/*
 * Keeps a NavAgent in step with the object's Transform and with the mesh the NavSystem currently
 * holds. While enabled, the component is in the system's list, and each Step binds to the mesh,
 * takes over a Transform moved from outside, updates the agent and writes the result back. The
 * destination and the stopped state are kept here as well, because the NavAgent is thrown away
 * whenever the mesh changes or the component is disabled.
 */
#include "engine/nav/components/NavMeshAgent.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/nav/components/NavSystem.h"

namespace engine {

bool NavMeshAgent::Bind() {
    NavSystem* system = NavSystem::Current();
    if (!system || !system->mesh()) {
        // Without an agent the getters fall back to the Transform or to empty values. wantsPath_
        // stays set, so the walk starts again once there is a mesh.
        agent_.reset();
        return false;
    }
    if (agent_ && meshVersion_ == system->meshVersion()) return true;
    // Filled by position, so the order must match the fields of NavAgentParams; the same goes for
    // Step.
    NavAgentParams params{speed, acceleration, angularSpeed, stoppingDistance, autoBraking};
    // Recorded before the agent snaps to the mesh, so that Step does not take the difference for a
    // move by hand.
    written_ = transform().GetPosition();
    agent_ = std::make_unique<NavAgent>(system->mesh(), written_, params);
    agent_->SetYaw(transform().GetRotation().EulerAngles().y);
    meshVersion_ = system->meshVersion();
    if (stopped_) agent_->Stop();
    if (wantsPath_) agent_->SetDestination(destination_);
    return true;
}

bool NavMeshAgent::SetDestination(Vec3 destination) {
    // Stored before binding: a request made without a mesh fails now, but Bind passes it on when a
    // mesh arrives.
    destination_ = destination;
    wantsPath_ = true;
    if (Bind() && agent_->SetDestination(destination)) return true;
    if (!warned_)
        Log::Warning("SetDestination on '" + gameObject().GetName() +
                     "': the agent is not on a navigation mesh; build one with a NavMeshSurface first.");
    warned_ = true;
    return false;
}

Vec3 NavMeshAgent::destination() const {
    return destination_;
}

bool NavMeshAgent::isStopped() const {
    return stopped_;
}

void NavMeshAgent::SetStopped(bool stopped) {
    stopped_ = stopped;
    // Before the first Bind the flag alone is enough, since Bind applies it to the new agent.
    if (!agent_) return;
    if (stopped)
        agent_->Stop();
    else
        agent_->Resume();
}

void NavMeshAgent::ResetPath() {
    // Otherwise the next rebuilt mesh would bring the old destination back.
    wantsPath_ = false;
    if (agent_) agent_->ResetPath();
}

bool NavMeshAgent::Warp(Vec3 position) {
    if (!Bind()) return false;
    agent_->Warp(position);
    // Remembering the snapped position keeps the next Step from warping again.
    written_ = agent_->Position();
    transform().SetPosition(written_);
    return agent_->IsOnNavMesh();
}

bool NavMeshAgent::isOnNavMesh() const {
    return agent_ && agent_->IsOnNavMesh();
}

bool NavMeshAgent::hasPath() const {
    return agent_ && agent_->HasPath();
}

bool NavMeshAgent::pathPending() const {
    return agent_ && agent_->PathPending();
}

NavPathStatus NavMeshAgent::pathStatus() const {
    return agent_ ? agent_->PathStatus() : NavPathStatus::Invalid;
}

float NavMeshAgent::remainingDistance() const {
    return agent_ ? agent_->RemainingDistance() : 0;
}

Vec3 NavMeshAgent::steeringTarget() const {
    return agent_ ? agent_->SteeringTarget() : transform().GetPosition();
}

Vec3 NavMeshAgent::nextPosition() const {
    return agent_ ? agent_->Position() : transform().GetPosition();
}

Vec3 NavMeshAgent::velocity() const {
    return agent_ ? agent_->Velocity() : Vec3{};
}

void NavMeshAgent::OnEnable() {
    if (NavSystem* system = NavSystem::Current()) system->agents_.push_back(this);
}

void NavMeshAgent::OnDisable() {
    if (NavSystem* system = NavSystem::Current()) std::erase(system->agents_, this);
    agent_.reset();
}

void NavMeshAgent::Step(float dt) {
    if (!Bind()) return;
    const Vec3 here = transform().GetPosition();
    if (updatePosition && here != written_) agent_->Warp(here);  // moved by hand
    agent_->params = {speed, acceleration, angularSpeed, stoppingDistance, autoBraking};
    agent_->Update(dt);
    // Once the path is done, the request is dropped, so a later rebuild does not send the agent
    // back. This has to follow Update, which plans a pending path.
    if (!agent_->HasPath() && !agent_->PathPending()) wantsPath_ = false;
    if (updatePosition) {
        written_ = agent_->Position();
        transform().SetPosition(written_);
    }
    // Near standstill the rotation is left alone. Otherwise it is replaced by a pure turn about
    // the vertical, which drops any tilt.
    if (updateRotation && agent_->Velocity().Length() > 1e-3f)
        transform().SetRotation(Quat::AngleAxis(agent_->Yaw(), Vec3::Up()));
}

}  // namespace engine
