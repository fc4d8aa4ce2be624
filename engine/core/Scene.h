// A loaded scene: owns its GameObjects in creation order (the tree lives in their Transforms).
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& GetName() const { return name_; }
    /// Objects without a parent, in creation order.
    std::vector<GameObject*> GetRootGameObjects() const;
    /// Every object of the scene in creation order (children included).
    const std::vector<std::unique_ptr<GameObject>>& GetAllObjects() const { return objects_; }

private:
    friend class GameObject;
    friend class Engine;
    friend class SceneManager;

    void Adopt(std::unique_ptr<GameObject> object) { objects_.push_back(std::move(object)); }
    std::unique_ptr<GameObject> Release(GameObject* object);

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace engine
