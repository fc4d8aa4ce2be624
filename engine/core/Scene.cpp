#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
        if (!o->transform().GetParent()) roots.push_back(o.get());
    return roots;
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    auto it =
        std::find_if(objects_.begin(), objects_.end(), [&](const auto& o) { return o.get() == object; });
    if (it == objects_.end()) return nullptr;
    auto owned = std::move(*it);
    objects_.erase(it);
    return owned;
}

}  // namespace engine
