// Base of everything that lives in a scene and can be destroyed: game objects and components.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Index + generation of a live object; zero generation means null. Stays invalid once its object is
/// destroyed, even after the slot is reused.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
};

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId GetId() const { return id_; }
    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    /// True from the moment Destroy() was called: the object is gone for every Ref, though the engine
    /// removes it only at the end of the frame.
    bool IsDestroyed() const { return destroyed_; }

    /// Resolves an id to its object, or nullptr once destroyed.
    static Object* Resolve(ObjectId id);

protected:
    Object();
    /// Invalidates every Ref at once; the owner finishes the removal later.
    void MarkDestroyed();

private:
    ObjectId id_;
    std::string name_;
    bool destroyed_ = false;
};

}  // namespace engine
