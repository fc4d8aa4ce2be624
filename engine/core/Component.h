// Behaviour attached to a GameObject. The engine calls the hooks below in this order each frame:
//
//   fixed steps (0.02 s of game time each): FixedUpdate -> physics step -> trigger callbacks
//                                           (OnTriggerEnter/OnTriggerExit) -> routines waiting for the
//                                           physics step
//   main-thread queue drain, input and pointer events
//   Start (once, before a component's first Update; components created this frame start next frame)
//   Update -> routines waiting a frame / seconds / a condition -> tweens -> LateUpdate
//   render -> routines waiting for the end of the frame -> pending destroys and scene activations
//
// Awake runs when the component is added to an object that is active in the hierarchy (inside
// AddComponent or Instantiate), otherwise at the object's first activation; OnEnable follows Awake and
// every later activation; OnDisable and OnDestroy run when it is deactivated or destroyed. Inactive
// objects and disabled components get no per-frame calls.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider;
class GameObject;
class Transform;
class Routine;
struct RoutineHandle;

class Component : public Object {
public:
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
    friend class PhysicsSystem;  // delivers the trigger callbacks

    void RunAwake();
    void RunEnable();
    void RunDisable();
    void RunStart();

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not: keeps the pair balanced
};

}  // namespace engine
