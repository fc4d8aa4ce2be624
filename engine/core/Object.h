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

/// The table behind every ObjectId: a slot per live object, recycled with a new generation.
class Object;
struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

class ObjectRegistry {
public:
    static ObjectId Add(Object* object);
    static void Invalidate(ObjectId id);
    /// Hot: every Ref dereference and every routine resume comes through here.
    static Object* Get(ObjectId id) {
        if (id.index == 0 || id.index >= slots_.size()) return nullptr;
        const ObjectSlot& s = slots_[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }

private:
    static inline std::vector<ObjectSlot> slots_{
        ObjectSlot{}};  // slot 0 is never used, so a zero index is null
    static inline std::vector<uint32_t> freeList_;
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
    static Object* Resolve(ObjectId id) { return ObjectRegistry::Get(id); }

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
