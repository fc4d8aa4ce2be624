/*
 * Computes world poses lazily from local ones. Setters store local values and call Invalidate,
 * which marks the whole subtree stale; a later read goes through World(), and RecomputeWorld
 * combines the parent's pose with the local one. World-space setters first convert into the
 * parent's space, then use the local setters. SetParent updates both ends of the link and brings
 * the object's scene and active state in line with the new parent.
 */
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
    // An axis with scale 0 gives 0 instead of infinity: world scale 2 under a parent scaled 0
    // becomes local 0, so the world scale can't be kept there.
    auto safe = [](float n, float d) { return d != 0 ? n / d : 0.0f; };
    return {safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z)};
}
}  // namespace

void Transform::SetLocalPosition(Vec3 position) {
    localPosition_ = position;
    Invalidate();
}

void Transform::SetLocalRotation(Quat rotation) {
    localRotation_ = rotation;
    Invalidate();
}

void Transform::SetLocalScale(Vec3 scale) {
    localScale_ = scale;
    Invalidate();
}

void Transform::SetLocalPose(Vec3 position, Quat rotation, Vec3 scale) {
    localPosition_ = position;
    localRotation_ = rotation;
    localScale_ = scale;
    Invalidate();
}

void Transform::Invalidate() {
    // Every descendant is visited, also one already stale, so that its count moves on with each change.
    worldDirty_ = true;
    // Unsigned, so it wraps to 0 after its largest value: compare counts for being different, not
    // for being greater.
    ++changeCount_;
    for (Transform* child : children_)
        child->Invalidate();
}

void Transform::RecomputeWorld() const {
    const Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
    if (parent_) {
        // World() refreshes a stale parent first, so one read at a leaf updates the chain from the
        // nearest valid ancestor down.
        const WorldPose& up = parent_->World();
        world_.matrix = up.matrix * local;
        world_.rotation = up.rotation * localRotation_;
        world_.lossyScale = Scale(up.lossyScale, localScale_);
    } else {
        world_.matrix = local;
        world_.rotation = localRotation_;
        world_.lossyScale = localScale_;
    }
    worldDirty_ = false;
}

Mat4 Transform::GetWorldToLocalMatrix() const {
    // Undone level by level, as the pose was built, so a zero scale maps back to 0 instead of failing.
    const Mat4 local = Mat4::InverseTRS(localPosition_, localRotation_, localScale_);
    // The world matrix is parent * local, so its inverse applies the parent's inverse first and
    // the local one last.
    return parent_ ? local * parent_->GetWorldToLocalMatrix() : local;
}

void Transform::SetPosition(Vec3 world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quat world) {
    // World rotation is parent * local; multiplying by the parent's inverse on the left leaves the
    // local part.
    SetLocalRotation(parent_ ? parent_->GetRotation().Inverse() * world : world);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // A parent from below this transform would close a loop, and the walks up and down the tree
    // would never end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    // The world pose is read before the link changes, because a recompute afterwards would use the
    // new parent.
    const Vec3 worldPos = GetPosition();
    const Quat worldRot = GetRotation();
    const Vec3 worldScale = GetLossyScale();
    GameObject& go = gameObject();
    const bool wasActive = go.IsActiveInHierarchy();

    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        // Done only for a new parent: an object detached to the root stays in the scene it was in.
        go.MoveToScene(parent_->gameObject().scene());
    }
    if (worldPositionStays) {
        const Vec3 position = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
        const Quat rotation = parent_ ? parent_->GetRotation().Inverse() * worldRot : worldRot;
        const Vec3 scale = parent_ ? Divide(worldScale, parent_->GetLossyScale()) : worldScale;
        SetLocalPose(position, rotation, scale);
    } else {
        // The local values are the same, but under another parent they give another world pose, so
        // the caches below are stale.
        Invalidate();
    }
    // A root has no parent to switch it off, so it counts as having an active one.
    go.RefreshActiveInHierarchy(!parent_ || parent_->gameObject().IsActiveInHierarchy());
    const bool isActive = go.IsActiveInHierarchy();
    // Moving an active object under an inactive parent propagates false; a move that leaves the
    // state as it was propagates nothing.
    if (wasActive != isActive) go.PropagateActivation(isActive);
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
    // Clamped after the erase, so the upper bound is the end of the remaining list. With 4
    // siblings 3 remain, and the 4 passed by SetAsLastSibling becomes 3.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

Transform* Transform::Find(const std::string& path) const {
    auto slash = path.find('/');
    // "A/B" gives head "A" and leaves "B" for the recursion; without a slash the head is the whole
    // path.
    std::string head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->gameObject().GetName() != head || child->IsDestroyed()) continue;
        if (slash == std::string::npos) return child;
        // When this branch lacks the rest of the path, the search goes on to the next child of the
        // same name.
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
    // Starts at this transform, so it counts as a child of itself; a null ancestor gives false.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

}  // namespace engine
