// Walks its object over the level's navigation mesh: set a destination and the agent plans a path at
// its next step and moves the object's Transform along it (and turns it towards where it goes). Moving
// the Transform by hand puts the agent there. Without a mesh the agent does nothing.
#pragma once

#include <memory>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/nav/NavAgent.h"

namespace engine {

class NavMeshAgent : public Component {
public:
    /// Metres per second.
    float speed = 3.5f;
    /// Metres per second squared.
    float acceleration = 8;
    /// Degrees per second.
    float angularSpeed = 120;
    /// Stops this far short of the destination, metres.
    float stoppingDistance = 0;
    bool autoBraking = true;
    /// The agent moves the Transform; turned off, read nextPosition() and move it yourself.
    bool updatePosition = true;
    /// The agent turns the Transform towards its motion.
    bool updateRotation = true;

    /// Asks for a path there (pathPending until the next step). False, with a warning, off the mesh.
    bool SetDestination(Vec3 destination);
    Vec3 destination() const;
    bool isStopped() const;
    /// A stopped agent keeps its path and slows to a halt.
    void SetStopped(bool stopped);
    void ResetPath();
    /// Puts the agent (and its object) on the mesh nearest to `position`.
    bool Warp(Vec3 position);

    bool isOnNavMesh() const;
    bool hasPath() const;
    bool pathPending() const;
    NavPathStatus pathStatus() const;
    float remainingDistance() const;
    /// The next corner of the path.
    Vec3 steeringTarget() const;
    /// Where the agent is (and its object goes, with updatePosition).
    Vec3 nextPosition() const;
    Vec3 velocity() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavSystem;
    /// Puts the agent on the system's current mesh; false when there is none.
    bool Bind();
    void Step(float dt);

    std::unique_ptr<NavAgent> agent_;
    uint32_t meshVersion_ = 0;
    Vec3 written_;  // the Transform's position as the agent last left it
    // Kept here too, so that an agent moved to a rebuilt mesh walks on.
    Vec3 destination_;
    bool wantsPath_ = false;
    bool stopped_ = false;
    bool warned_ = false;
};

}  // namespace engine
