// Behaviour attached to a GameObject. Each frame the engine runs, in this order (systems join the phases
// named in brackets, see EngineSystem.h):
//
//   fixed steps (0.02 s of game time each): [before fixed update] -> FixedUpdate -> [after fixed update:
//       physics step, trigger callbacks (OnTriggerEnter/OnTriggerExit)] -> routines waiting for the
//       physics step
//   main-thread queue drain -> [input: pointer events, services' answers]
//   Start (once, before a component's first Update; components created this frame start next frame)
//   Update -> routines waiting a frame / seconds / a condition -> tweens -> [update: animators, agents]
//   LateUpdate -> [late update: audio] -> [render] -> routines waiting for the end of the frame
//   [end of frame] -> pending destroys and scene activations
//
// Awake runs when the component is added to an object that is active in the hierarchy (inside
// AddComponent or Instantiate), otherwise at the object's first activation; OnEnable follows Awake and
// every later activation; OnDisable and OnDestroy run when it is deactivated or destroyed. Inactive
// objects and disabled components get no per-frame calls.
//
// Who is visited. The engine keeps one list per phase (FixedUpdate, Start, Update, LateUpdate, focus,
// pause) of the enabled, awake components on active objects that override that phase's method, so a
// component that does not override Update costs nothing in the Update phase, not even a visit. Overrides
// are found at compile time when the component is added (GameObject::AddComponent<T>): `&T::Update`
// names Component::Update exactly when T does not override it, and ComponentOverrides, a friend of
// Component, may name that protected method through T. An override that T (or a base between) declares
// protected or private cannot be named there at all, and that too means an override. The lists follow
// enable, disable, activation, re-parenting and destroy: changes are gathered and applied before each
// phase begins, so a phase walks a list that does not move while it runs. A phase sees the components that
// took part when it began, in the order of their objects' creation (the active scene's objects before
// the persistent scene's) and of the components on each object; one disabled or destroyed during the
// phase is skipped when its turn comes, one added or enabled during it joins from the next phase.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {

class Collider;
class GameObject;
class Transform;
class PhaseLists;

/// The per-component phases of the frame loop, each with its own list of the components taking part.
enum class ComponentPhase : uint8_t {
    FixedUpdate,
    Start,
    Update,
    LateUpdate,
    ApplicationFocus,
    ApplicationPause
};
inline constexpr int kComponentPhaseCount = 6;
constexpr uint8_t PhaseBit(ComponentPhase phase) {
    return static_cast<uint8_t>(1u << static_cast<unsigned>(phase));
}

/// What a module's base class says its components are, so that the module's system can pick them out of
/// an object's components without RTTI: a failed dynamic_cast compares type names, and a hit test would
/// ask it of every component under a canvas, every frame a pointer is down.
///
/// A class that gives its components a kind names it `kKind` and itself `KindOwner`; GetComponent<T>
/// for such a T then compares kinds instead of casting. Only that class's constructor sets its kind, so
/// "has the kind" and "is a T" are the same question.
enum class ComponentKind : uint8_t {
    Other,
    CanvasGraphic,  ///< engine::Graphic: drawn by a canvas and hit by its pointers
    RectTransform,  ///< engine::RectTransform: every interface object's rectangle
    Canvas,         ///< engine::Canvas: the root of an interface tree
};

/// T is the class that gives its components their kind (not one derived from it, whose instances share
/// the kind with their siblings).
template <class T>
concept KindOwningComponent = std::is_same_v<typename T::KindOwner, T>;

class Component : public Object {
public:
    ~Component() override;

    ComponentKind kind() const { return kind_; }

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool IsEnabled() const { return enabled_; }
    /// Disabling calls OnDisable and stops this component's routines; enabling calls OnEnable.
    void SetEnabled(bool enabled);
    /// Enabled and its object active in the hierarchy: the component receives frame calls.
    bool IsActiveAndEnabled() const;

    /// Runs the routine at once up to its first wait; it is stopped with this component. Refused (empty
    /// handle, logged) on an inactive component, as there would be nothing to resume it.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    template <class T>
    T* GetComponent() const;

    /// Marks this component for destruction at the end of the frame; every Ref to it is empty at once.
    static void Destroy(Component* component);

protected:
    Component() = default;
    explicit Component(ComponentKind kind) : kind_(kind) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// The application gained (true) or lost (false) focus. Quitting counts as losing focus.
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    /// The application was paused (true) or resumed (false).
    virtual void OnApplicationPause(bool /*paused*/) {}
    /// A collider of this object (or of the body it rides on) began touching `other`, and one of the two
    /// is a trigger. Once per pair, after the physics step.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    /// The contact ended: they parted, or either collider was disabled or destroyed (then at once).
    virtual void OnTriggerExit(Collider& /*other*/) {}

private:
    friend class GameObject;
    friend class Engine;
    friend class PhaseLists;
    friend struct ComponentOverrides;
    friend class PhysicsSystem;  // delivers the trigger callbacks

    void RunAwake();
    void RunEnable();
    void RunDisable();
    void RunStart();
    /// Its frame-loop membership may have changed: the lists look at it before the next phase.
    void MarkPhasesDirty();

    GameObject* gameObject_ = nullptr;
    RoutineHost routines_;
    int32_t member_ = -1;    // its record in the phase lists, once it takes part in any phase
    uint32_t sequence_ = 0;  // order among its object's components
    uint8_t phases_ = 0;     // PhaseBit of every phase method it overrides
    ComponentKind kind_ = ComponentKind::Other;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not: keeps the pair balanced
};

/// Which phase methods a component type overrides, found when it is added (see the top of this file).
struct ComponentOverrides {
#define ENGINE_DETECT_OVERRIDE(Method, Signature)                         \
    template <class T>                                                    \
    static constexpr bool Method() {                                      \
        if constexpr (requires { &T::Method; })                           \
            return !std::is_same_v<decltype(&T::Method), Signature>;      \
        else                                                              \
            return true; /* not accessible here: T declares it, hidden */ \
    }
    ENGINE_DETECT_OVERRIDE(FixedUpdate, void (Component::*)())
    ENGINE_DETECT_OVERRIDE(Start, void (Component::*)())
    ENGINE_DETECT_OVERRIDE(Update, void (Component::*)())
    ENGINE_DETECT_OVERRIDE(LateUpdate, void (Component::*)())
    ENGINE_DETECT_OVERRIDE(OnApplicationFocus, void (Component::*)(bool))
    ENGINE_DETECT_OVERRIDE(OnApplicationPause, void (Component::*)(bool))
#undef ENGINE_DETECT_OVERRIDE

    /// PhaseBit of every phase T takes part in. Start is kept for any component with a per-frame method,
    /// as those only run once it started.
    template <class T>
    static constexpr uint8_t Of() {
        uint8_t bits = 0;
        if (FixedUpdate<T>()) bits |= PhaseBit(ComponentPhase::FixedUpdate);
        if (Update<T>()) bits |= PhaseBit(ComponentPhase::Update);
        if (LateUpdate<T>()) bits |= PhaseBit(ComponentPhase::LateUpdate);
        if (Start<T>() || bits) bits |= PhaseBit(ComponentPhase::Start);
        if (OnApplicationFocus<T>()) bits |= PhaseBit(ComponentPhase::ApplicationFocus);
        if (OnApplicationPause<T>()) bits |= PhaseBit(ComponentPhase::ApplicationPause);
        return bits;
    }
};

}  // namespace engine
