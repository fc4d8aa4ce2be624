/*
 * Stores the objects of a scene in a vector where each object remembers its own slot. That index
 * lets Release empty a slot without a search or a shift, and Compact later rewrites the indices as
 * it closes the gaps.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
        if (o && !o->transform().GetParent()) roots.push_back(o.get());
    return roots;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->sceneIndex_ = objects_.size();
    object->order_ = ++order_;
    object->persistent_ = persistent_;
    objects_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    const size_t i = object->sceneIndex_;
    // The slot must still hold this very object; a stale index yields nullptr and leaves the scene
    // unchanged.
    if (i >= objects_.size() || objects_[i].get() != object) return nullptr;
    ++holes_;
    return std::move(objects_[i]);
}

void Scene::Compact() {
    if (holes_ == 0) return;
    size_t kept = 0;
    for (auto& o : objects_) {
        if (!o) continue;
        // For [A, null, C], C's index goes from 2 to 1.
        o->sceneIndex_ = kept;
        if (&objects_[kept] != &o) objects_[kept] = std::move(o);
        ++kept;
    }
    objects_.resize(kept);
    holes_ = 0;
}

}  // namespace engine
