// Base of everything that lives in a scene and can be destroyed: game objects and components.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace engine {

/// Index + generation of a live object; zero generation means null. Stays invalid once its object is
/// destroyed, even after the slot is reused.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
};

class Object;
class BlockPool;

/// The table behind every ObjectId of one engine: a slot per live object, recycled with a new generation.
/// Generations carry on from one engine to the next, so an id kept from an earlier engine (in a static,
/// say) never resolves to an object of a later one.
class ObjectRegistry {
public:
    ObjectRegistry();
    ~ObjectRegistry();
    ObjectRegistry(const ObjectRegistry&) = delete;
    ObjectRegistry& operator=(const ObjectRegistry&) = delete;

    ObjectId Add(Object* object);
    void Invalidate(ObjectId id);
    /// Hot: every Ref dereference comes through here.
    Object* Get(ObjectId id) const {
        if (id.index == 0 || id.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }

    /// The running engine's registry; null while no engine runs (every id then resolves to nothing).
    static ObjectRegistry* Running() { return running_; }
    /// The memory objects of this engine come from.
    BlockPool& Pool() { return *pool_; }

private:
    friend class Engine;
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots_{Slot{}};  // slot 0 is never used, so a zero index is null
    std::vector<uint32_t> freeList_;
    uint32_t firstGeneration_;   // of every new slot: above any generation an earlier engine gave out
    BlockPool* pool_ = nullptr;  // the engine's, for Object's operator new
    static inline ObjectRegistry* running_ = nullptr;  // set by the engine for its lifetime
};

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId GetId() const { return id_; }

    /// True from the moment Destroy() was called: the object is gone for every Ref, though the engine
    /// removes it only at the end of the frame.
    bool IsDestroyed() const { return destroyed_; }

    /// Objects live in the running engine's pool (see BlockPool); over-aligned ones in the system heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);
    static void* operator new(std::size_t size, std::align_val_t alignment) {
        return ::operator new(size, alignment);
    }
    static void operator delete(void* block, std::size_t /*size*/, std::align_val_t alignment) {
        // The unsized form: clang leaves sized deallocation off unless asked.
        ::operator delete(block, alignment);
    }

    /// Resolves an id to its object, or nullptr once destroyed (or when no engine runs).
    static Object* Resolve(ObjectId id) {
        const ObjectRegistry* registry = ObjectRegistry::Running();
        return registry ? registry->Get(id) : nullptr;
    }

protected:
    /// Registers with the running engine, which must exist.
    Object();
    /// Invalidates every Ref at once; the owner finishes the removal later.
    void MarkDestroyed();

private:
    ObjectId id_;
    bool destroyed_ = false;
};

}  // namespace engine
