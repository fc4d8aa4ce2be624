/*
 * Builds game objects, attaches components, switches objects on and off, moves them between scenes
 * and hands them over for destruction. A scene owns each object, and the object holds its
 * components with the transform first in the list. Activation takes two passes:
 * RefreshActiveInHierarchy settles the flags of the whole subtree, then PropagateActivation calls
 * the hooks, so a hook finds the flags below it already updated.
 */
#include "engine/core/GameObject.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene)
    : transform_(&ownTransform_), scene_(scene), name_(std::move(name)) {
    transform_->gameObject_ = this;
    transform_->awoken_ = true;
    transform_->sequence_ = nextComponentSequence_++;
    components_.reserve(4);  // most objects carry a few components: one allocation for their list
    components_.emplace_back(transform_);
}

// The first entry points at ownTransform_, a member and not a separate allocation, so it is
// released rather than deleted. The rest go from the back, last attached first.
GameObject::~GameObject() {
    // The other components go before the transform they may still read.
    components_.front().release();
    while (components_.size() > 1)
        components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Scene* scene) {
    Scene& target = scene ? *scene : Engine::Get().CreationScene();
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), &target));
    GameObject* raw = owned.get();
    // The scene takes ownership here, so the pointer returned is not the caller's to delete.
    target.Adopt(std::move(owned));
    return raw;
}

void GameObject::Attach(std::unique_ptr<Component> component, uint8_t phases) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    raw->phases_ = phases;
    raw->sequence_ = nextComponentSequence_++;
    components_.push_back(std::move(component));
    Engine& engine = Engine::Get();
    // During a build the component waits for EndBuild. On an inactive object nothing runs yet:
    // awoken_ stays false, and PropagateActivation awakes it once the object becomes active.
    if (engine.IsBuilding())
        engine.QueuePendingAwake(raw);
    else if (activeInHierarchy_)
        AwakeComponent(raw);
}

void GameObject::AwakeComponent(Component* component) {
    component->RunAwake();
    // Awake may have deactivated or destroyed the object; OnEnable only follows if it is still live.
    if (component->enabled_ && !component->IsDestroyed() && activeInHierarchy_) component->RunEnable();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool wasActive = activeInHierarchy_;
    activeSelf_ = active;
    const Transform* parent = transform_->GetParent();
    // A root counts as having an active parent. Under an inactive parent, SetActive(true) sets
    // activeSelf_ but activeInHierarchy_ stays false, so it equals wasActive and no hook runs.
    RefreshActiveInHierarchy(!parent || parent->gameObject().activeInHierarchy_);
    if (wasActive != activeInHierarchy_ && !Engine::Get().IsBuilding())
        PropagateActivation(activeInHierarchy_);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    const bool active = parentActive && activeSelf_;
    if (active == activeInHierarchy_) return;  // the subtree below already agrees with this object
    activeInHierarchy_ = active;
    MarkComponentsDirty();
    for (Transform* child : transform_->children_)
        child->gameObject().RefreshActiveInHierarchy(active);
}

void GameObject::MarkComponentsDirty() {
    for (const auto& c : components_)
        c->MarkPhasesDirty();
}

void GameObject::PropagateActivation(bool becameActive) {
    // Index loops: a hook may add components or children while we walk.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->IsDestroyed()) continue;
        if (becameActive) {
            if (!c->awoken_) {
                AwakeComponent(c);
            } else if (c->enabled_) {
                c->RunEnable();
            }
        } else {
            c->RunDisable();
        }
        if (activeInHierarchy_ != becameActive) return;  // a hook flipped us back; it propagated itself
    }
    for (size_t i = 0; i < transform_->children_.size(); ++i) {
        GameObject& child = transform_->children_[i]->gameObject();
        // A child whose own switch is off was inactive before and stays so, hence its subtree
        // hears nothing.
        if (child.activeSelf_) child.PropagateActivation(becameActive);
    }
}

bool GameObject::VisitTreeImpl(bool includeInactive, const std::function<bool(GameObject&)>& fn) const {
    auto* self = const_cast<GameObject*>(this);
    // A skipped subtree returns true so that the walk goes on with its siblings; only false from
    // fn ends the whole walk.
    if (IsDestroyed() || (!includeInactive && !activeInHierarchy_)) return true;
    if (!fn(*self)) return false;
    for (Transform* child : transform_->children_)
        if (!child->gameObject().VisitTreeImpl(includeInactive, fn)) return false;
    return true;
}

void GameObject::MoveToScene(Scene& target) {
    if (scene_ == &target) return;
    Scene& source = *scene_;
    MoveTreeToScene(target);
    // Done once after the recursion, not for each object moved.
    source.Compact();
}

void GameObject::MoveTreeToScene(Scene& target) {
    // When Release hands back nothing there is no ownership to pass on, but the scene pointer and
    // the children are still updated.
    if (auto owned = scene_->Release(this)) target.Adopt(std::move(owned));
    scene_ = &target;
    MarkComponentsDirty();  // their place in the frame loop follows the new scene
    for (Transform* child : transform_->children_)
        child->gameObject().MoveTreeToScene(target);
}

void GameObject::Destroy(GameObject* object, float delaySeconds) {
    if (!object || object->IsDestroyed()) return;
    Engine::Get().QueueDestroy(object, delaySeconds);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object || object->IsDestroyed()) return;
    if (object->transform_->GetParent()) {
        Log::Warning("DontDestroyOnLoad only works for root GameObjects; '" + object->GetName() +
                     "' has a parent, so move it to the root first.");
        return;
    }
    object->MoveToScene(Engine::Get().PersistentScene());
}

// Searches the active scene before the persistent one and returns the first match, so duplicates
// of a name further on are not reached. Objects inactive in the hierarchy are passed over.
GameObject* GameObject::Find(const std::string& name) {
    for (Scene* scene : Engine::Get().LoadedScenes())
        for (const auto& go : scene->GetAllObjects())
            if (go && !go->IsDestroyed() && go->GetName() == name && go->activeInHierarchy_) return go.get();
    return nullptr;
}

}  // namespace engine
