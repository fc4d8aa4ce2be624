// One agent walking a NavMesh: a destination, the path to it (planned at the next update after the
// destination is set), and the motion along it with speed, acceleration and turn rate. Independent of
// any object model: the owner reads Position() after each Update and places its object there.
#pragma once

#include <memory>

#include "engine/base/Math.h"
#include "engine/nav/NavMesh.h"

namespace engine {

struct NavAgentParams {
    /// Top speed along the path, metres per second.
    float speed = 3.5f;
    /// How fast it speeds up, slows down and turns its velocity, metres per second squared.
    float acceleration = 8;
    /// How fast Yaw() follows the direction of motion, degrees per second.
    float angularSpeed = 120;
    /// It stops this far short of the destination, metres.
    float stoppingDistance = 0;
    /// Slows down before the destination so that it stops there instead of overshooting.
    bool autoBraking = true;
};

class NavAgent {
public:
    /// Puts the agent on the mesh nearest to `position`. The mesh stays alive while an agent uses it.
    NavAgent(std::shared_ptr<const NavMesh> mesh, Vec3 position, const NavAgentParams& params = {});
    ~NavAgent();
    NavAgent(const NavAgent&) = delete;
    NavAgent& operator=(const NavAgent&) = delete;

    NavAgentParams params;

    /// Asks for a path to `destination`; planned at the next Update (PathPending until then). Setting
    /// the same destination again, as a walker does every step, costs nothing. False when the agent is
    /// not on the mesh.
    bool SetDestination(Vec3 destination);
    Vec3 Destination() const;
    /// Forgets the path; the agent slows to a halt.
    void ResetPath();
    /// A stopped agent keeps its path but slows to a halt; Resume walks on.
    void Stop();
    void Resume();
    bool IsStopped() const;
    /// Moves the agent to the mesh point nearest to `position` at once; a path is planned again from there.
    void Warp(Vec3 position);

    /// Plans a pending path, then moves along the path for dt seconds.
    void Update(float dt);

    bool IsOnNavMesh() const;
    bool HasPath() const;
    bool PathPending() const;
    NavPathStatus PathStatus() const;
    /// Along the path's corners to the end of the path, metres; 0 without a path.
    float RemainingDistance() const;
    /// The next corner of the path the agent is heading for (its position without a path).
    Vec3 SteeringTarget() const;
    /// Where the agent is after the last update, on the mesh.
    Vec3 Position() const;
    Vec3 Velocity() const;
    /// Facing, degrees about the vertical axis (+z turns towards +x); follows the velocity.
    float Yaw() const;
    void SetYaw(float degrees);

private:
    struct State;
    void Plan();
    std::shared_ptr<const NavMesh> mesh_;
    std::unique_ptr<State> state_;
};

}  // namespace engine
