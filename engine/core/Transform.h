// Position, rotation and scale of a GameObject, and its place in the object tree (parent, sibling order).
//
// The local pose is set through the setters below. The world matrix is cached: it is recomputed on the
// first read after this transform or one of its ancestors changed, so reading an unchanged world pose is a
// load, however deep the tree. Every change also bumps ChangeCount() of the transform and of each of its
// descendants, so a system (physics) can tell that a body moved by comparing one number.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectPool.h"

namespace engine {

class Transform : public Component {
public:
    Vec3 GetLocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 position);
    Quat GetLocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quat rotation);
    Vec3 GetLocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 scale);
    /// All three at once (one change, one count).
    void SetLocalPose(Vec3 position, Quat rotation, Vec3 scale);
    Vec3 GetLocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }

    Vec3 GetPosition() const { return World().matrix.GetTranslation(); }
    void SetPosition(Vec3 world);
    Quat GetRotation() const { return World().rotation; }
    void SetRotation(Quat world);
    /// The product of the local scales up the tree (exact without rotated non-uniform scales).
    Vec3 GetLossyScale() const { return World().lossyScale; }
    Vec3 Forward() const { return GetRotation().Rotate(Vec3::Forward()); }

    /// Local space to world space (what a renderer draws this object with).
    const Mat4& GetLocalToWorldMatrix() const { return World().matrix; }
    /// World space to local space, undone level by level up the tree (not cached: it is rarely asked
    /// for); an axis scaled by 0 maps back to 0.
    Mat4 GetWorldToLocalMatrix() const;
    /// Local point to world space.
    Vec3 TransformPoint(Vec3 local) const { return World().matrix.TransformPoint(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return GetWorldToLocalMatrix().TransformPoint(world); }

    /// Grows whenever the world pose of this transform may have changed: a setter on it or on an ancestor,
    /// or a new parent. Compare it with a value kept from before to see a move without reading the pose.
    uint32_t ChangeCount() const { return changeCount_; }

    Transform* GetParent() const { return parent_; }
    /// Re-parents this transform (nullptr: to the scene root). With worldPositionStays the world pose is
    /// kept; otherwise the local values are kept. A child joins its parent's scene.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    int GetChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(index); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    /// Direct child by name, or a path of names separated by '/'; nullptr when absent.
    Transform* Find(const std::string& path) const;
    Transform* GetRoot();
    bool IsChildOf(const Transform* ancestor) const;

private:
    friend class GameObject;
    friend class Engine;

    struct WorldPose {
        Mat4 matrix;
        Quat rotation;
        Vec3 lossyScale = Vec3::One();
    };
    const WorldPose& World() const {
        if (worldDirty_) [[unlikely]]
            RecomputeWorld();
        return world_;
    }
    void RecomputeWorld() const;
    /// This transform's world pose changed: every cache below it is stale, every count moves on.
    void Invalidate();

    // The tree first: it is what a scene walks and unloads.
    Transform* parent_ = nullptr;
    std::vector<Transform*, PoolAllocator<Transform*>> children_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::One();
    mutable WorldPose world_;
    uint32_t changeCount_ = 0;
    mutable bool worldDirty_ = false;  // a new transform sits at the origin of its scene
};

}  // namespace engine
