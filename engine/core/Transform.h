// Position, rotation and scale of a GameObject, and its place in the object tree (parent, sibling order).
#pragma once

#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace engine {

class Transform : public Component {
public:
    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale = Vec3::One();

    Vec3 GetPosition() const;
    void SetPosition(Vec3 world);
    Quat GetRotation() const;
    void SetRotation(Quat world);
    Vec3 GetLossyScale() const;
    Vec3 GetLocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) { localRotation = Quat::Euler(degrees); }
    Vec3 Forward() const { return GetRotation().Rotate(Vec3::Forward()); }

    /// Local point to world space.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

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
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
