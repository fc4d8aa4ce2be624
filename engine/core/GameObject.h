// A node of the scene: a name, tag, layer, activation flag, a Transform and a list of components.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
public:
    /// Creates an object at the root of the active scene (or of `scene`), active, with a Transform.
    static GameObject* Create(std::string name = "GameObject", Scene* scene = nullptr);

    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }

    bool IsActiveSelf() const { return activeSelf_; }
    /// Active itself and every ancestor active; kept up to date by SetActive and SetParent.
    bool IsActiveInHierarchy() const { return activeInHierarchy_; }
    /// Activation cascades to the children: Awake (first time), OnEnable or OnDisable run at once.
    void SetActive(bool active);
    bool CompareTag(const std::string& t) const { return tag == t; }

    /// Adds and returns a component. Awake and OnEnable run inside the call when the object is active
    /// (deferred while a scene or template is being built, so that its fields can be wired first).
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned), ComponentOverrides::Of<T>());
        return raw;
    }

    /// The first live component of type T on this object, or nullptr.
    template <class T>
    T* GetComponent() const {
        if constexpr (KindOwningComponent<T>) {
            for (const auto& c : components_)
                if (!c->IsDestroyed() && c->kind() == T::kKind) return static_cast<T*>(c.get());
        } else {
            for (const auto& c : components_)
                if (!c->IsDestroyed())
                    if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    /// Depth-first over this object and its descendants, in sibling order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitTree(includeInactive, [&](GameObject& go) {
            if (!found) found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> all;
        VisitTree(includeInactive, [&](GameObject& go) {
            for (const auto& c : go.components_)
                if (!c->IsDestroyed())
                    if (auto* t = dynamic_cast<T*>(c.get())) all.push_back(t);
            return true;
        });
        return all;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->GetParent())
            if (auto* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }

    /// Its components, in the order they were added (the Transform first).
    using ComponentList = std::vector<std::unique_ptr<Component>, PoolAllocator<std::unique_ptr<Component>>>;
    const ComponentList& GetComponents() const { return components_; }

    /// Marks this object and its descendants for destruction at the end of the frame; Refs read empty at
    /// once. `delaySeconds` > 0 waits that much game time first.
    static void Destroy(GameObject* object, float delaySeconds = 0);
    /// Moves a root object (with its children) to the persistent scene, which is never unloaded.
    static void DontDestroyOnLoad(GameObject* object);
    /// First active object with this name in any loaded scene; nullptr when none.
    static GameObject* Find(const std::string& name);

    ~GameObject() override;

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    friend class Engine;
    friend class PhaseLists;

    GameObject(std::string name, Scene* scene);
    void Attach(std::unique_ptr<Component> component, uint8_t phases);
    void AwakeComponent(Component* component);
    void PropagateActivation(bool becameActive);
    /// Recomputes the cached hierarchy flag of this object and its descendants under a parent that is
    /// (or is not) active in the hierarchy.
    void RefreshActiveInHierarchy(bool parentActive);
    /// Moves this object and its descendants into another scene's ownership.
    void MoveToScene(Scene& target);
    void MoveTreeToScene(Scene& target);
    void MarkComponentsDirty();
    template <class Fn>
    void VisitTree(bool includeInactive, Fn&& fn) const;
    bool VisitTreeImpl(bool includeInactive, const std::function<bool(GameObject&)>& fn) const;

    // Laid out by use: what the frame loop and an unload read comes first, in as few cache lines as can
    // be; names and tags last.
    ComponentList components_;
    Transform* transform_;
    Scene* scene_;
    uint64_t order_ = 0;     // place among the objects of every scene (see Scene)
    size_t sceneIndex_ = 0;  // position in its scene's object list
    uint32_t nextComponentSequence_ = 0;
    bool persistent_ = false;  // in the persistent scene
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    // The transform lives inside its object (one block, read together); components_[0] points at it
    // without owning it.
    Transform ownTransform_;
    std::string name_;

public:
    std::string tag = "Untagged";
    int layer = 0;  ///< 0..31
};

template <class Fn>
void GameObject::VisitTree(bool includeInactive, Fn&& fn) const {
    VisitTreeImpl(includeInactive, std::function<bool(GameObject&)>(std::forward<Fn>(fn)));
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace engine
