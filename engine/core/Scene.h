// A loaded scene: owns its GameObjects in creation order (the tree lives in their Transforms).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    /// `order` numbers the objects of every scene of one engine in the order they join a scene.
    Scene(std::string name, bool persistent, uint64_t& order)
        : name_(std::move(name)), persistent_(persistent), order_(order) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& GetName() const { return name_; }
    /// The scene of DontDestroyOnLoad, never unloaded.
    bool IsPersistent() const { return persistent_; }
    /// Objects without a parent, in creation order.
    std::vector<GameObject*> GetRootGameObjects() const;
    /// Every object of the scene in creation order (children included). While the engine removes
    /// destroyed objects at the end of a frame, freed entries read null until it has finished.
    const std::vector<std::unique_ptr<GameObject>>& GetAllObjects() const { return objects_; }

private:
    friend class GameObject;
    friend class Engine;

    void Adopt(std::unique_ptr<GameObject> object);
    /// Takes the object out in constant time, leaving a hole until Compact.
    std::unique_ptr<GameObject> Release(GameObject* object);
    /// Closes the holes Release left, keeping the order.
    void Compact();

    std::string name_;
    bool persistent_;
    uint64_t& order_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    size_t holes_ = 0;
};

}  // namespace engine
