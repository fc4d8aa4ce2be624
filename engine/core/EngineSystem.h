// A module that takes part in the frame loop: physics, navigation, the animators, pointer input, audio,
// simulated services, the renderer. A system declares the phases it joins and its order within them when
// it is constructed, and is added to an engine with Engine::AddSystem; it leaves the engine when it is
// destroyed or the engine shuts down, whichever comes first.
#pragma once

#include <cstdint>

namespace engine {

class Engine;
class Scene;

/// Where a system can run in the frame (Component.h draws the whole frame).
enum class SystemPhase : uint8_t {
    BeforeFixedUpdate,  ///< each physics step, before FixedUpdate
    AfterFixedUpdate,   ///< each physics step, after FixedUpdate: the physics step itself, triggers
    Input,              ///< after the main-thread queue drained: input and pointer events, services' answers
    Update,             ///< after Update, its routines and the tweens: animators, agents
    LateUpdate,         ///< after LateUpdate: audio
    Render,             ///< after the late-update systems: drawing
    EndOfFrame,         ///< after the end-of-frame routines, before pending destroys and scene activations
};
inline constexpr int kSystemPhaseCount = 7;
constexpr uint32_t PhaseBit(SystemPhase phase) {
    return 1u << static_cast<unsigned>(phase);
}

class EngineSystem {
public:
    virtual ~EngineSystem();
    EngineSystem(const EngineSystem&) = delete;
    EngineSystem& operator=(const EngineSystem&) = delete;

    /// PhaseBit of every phase this system runs in.
    uint32_t Phases() const { return phases_; }
    /// Place within each of its phases: lower runs first; equal orders run in the order added.
    int Order() const { return order_; }
    /// The engine it was added to, or nullptr.
    Engine* engine() const { return engine_; }

    /// Runs once per frame in each phase this system joined (once per physics step in the fixed-step
    /// phases); Time::deltaTime() is that phase's step.
    virtual void Run(SystemPhase /*phase*/) {}
    /// A scene was activated: its builder ran and its components have awoken.
    virtual void OnSceneLoaded(Scene& /*scene*/) {}
    /// A scene is about to be unloaded; its objects are still there, about to hear OnDisable/OnDestroy.
    virtual void OnSceneUnloading(Scene& /*scene*/) {}
    /// After the components heard OnApplicationFocus.
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    /// After the components heard OnApplicationPause.
    virtual void OnApplicationPause(bool /*paused*/) {}
    /// The engine shuts down: every scene is gone; afterwards the system belongs to no engine.
    virtual void OnShutdown() {}

protected:
    /// `phases`: PhaseBit(...) | ...; `order`: see Order() (0 by default; negative to go early).
    explicit EngineSystem(uint32_t phases = 0, int order = 0) : phases_(phases), order_(order) {}

private:
    friend class Engine;
    Engine* engine_ = nullptr;
    uint64_t added_ = 0;  // the engine's count of additions when it joined: ties in Order()
    uint32_t phases_;
    int order_;
};

}  // namespace engine
