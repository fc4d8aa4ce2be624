#include "engine/core/Object.h"

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// One table for the whole process: Refs are plain (index, generation) pairs, so resolving one is a
// bounds check and a compare, and a destroyed object can never be reached again.
struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used, so a zero index is null
    std::vector<uint32_t> freeList;

    ObjectId Add(Object* object) {
        uint32_t index;
        if (!freeList.empty()) {
            index = freeList.back();
            freeList.pop_back();
        } else {
            index = static_cast<uint32_t>(slots.size());
            slots.push_back({});
        }
        slots[index].object = object;
        return {index, slots[index].generation};
    }

    void Invalidate(ObjectId id) {
        if (id.index == 0 || id.index >= slots.size() || slots[id.index].generation != id.generation) return;
        slots[id.index].object = nullptr;
        // Skip generation 0 on wrap-around so an old id can never match a recycled slot as "null".
        if (++slots[id.index].generation == 0) slots[id.index].generation = 1;
        freeList.push_back(id.index);
    }

    Object* Get(ObjectId id) const {
        if (id.index == 0 || id.index >= slots.size()) return nullptr;
        const Slot& s = slots[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

Object::Object() : id_(TheRegistry().Add(this)) {}

Object::~Object() {
    if (!destroyed_) TheRegistry().Invalidate(id_);
}

void Object::MarkDestroyed() {
    if (destroyed_) return;
    destroyed_ = true;
    TheRegistry().Invalidate(id_);
}

Object* Object::Resolve(ObjectId id) { return TheRegistry().Get(id); }

}  // namespace engine
