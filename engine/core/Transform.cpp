#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {
Vec3 Scale(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
Vec3 Divide(Vec3 a, Vec3 b) {
    auto safe = [](float n, float d) { return d != 0 ? n / d : 0.0f; };
    return {safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z)};
}
}  // namespace

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 p = localPosition + localRotation.Rotate(Scale(local, localScale));
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    return Divide(localRotation.Inverse().Rotate(inParent - localPosition), localScale);
}

Vec3 Transform::GetPosition() const {
    return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quat Transform::GetRotation() const {
    return parent_ ? parent_->GetRotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quat world) {
    localRotation = parent_ ? parent_->GetRotation().Inverse() * world : world;
}

Vec3 Transform::GetLossyScale() const {
    return parent_ ? Scale(parent_->GetLossyScale(), localScale) : localScale;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    Vec3 worldPos = GetPosition();
    Quat worldRot = GetRotation();
    Vec3 worldScale = GetLossyScale();
    bool wasActive = gameObject().IsActiveInHierarchy();

    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        gameObject().MoveToScene(parent_->gameObject().scene());
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        localScale = parent_ ? Divide(worldScale, parent_->GetLossyScale()) : worldScale;
    }
    bool isActive = gameObject().IsActiveInHierarchy();
    if (wasActive != isActive) gameObject().PropagateActivation(isActive);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        auto roots = gameObject().scene().GetRootGameObjects();
        auto it = std::find(roots.begin(), roots.end(), &gameObject());
        return static_cast<int>(it - roots.begin());
    }
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;  // root order is creation order
    auto& siblings = parent_->children_;
    std::erase(siblings, this);
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

Transform* Transform::Find(const std::string& path) const {
    auto slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->gameObject().GetName() != head || child->IsDestroyed()) continue;
        if (slash == std::string::npos) return child;
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

Transform* Transform::GetRoot() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

}  // namespace engine
