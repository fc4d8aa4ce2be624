#include "engine/core/Object.h"

namespace engine {

// One table for the whole process: Refs are plain (index, generation) pairs, so resolving one is a
// bounds check and a compare, and a destroyed object can never be reached again.
ObjectId ObjectRegistry::Add(Object* object) {
    uint32_t index;
    if (!freeList_.empty()) {
        index = freeList_.back();
        freeList_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[index].object = object;
    return {index, slots_[index].generation};
}

void ObjectRegistry::Invalidate(ObjectId id) {
    if (id.index == 0 || id.index >= slots_.size() || slots_[id.index].generation != id.generation) return;
    slots_[id.index].object = nullptr;
    // Skip generation 0 on wrap-around so an old id can never match a recycled slot as "null".
    if (++slots_[id.index].generation == 0) slots_[id.index].generation = 1;
    freeList_.push_back(id.index);
}

Object::Object() : id_(ObjectRegistry::Add(this)) {}

Object::~Object() {
    if (!destroyed_) ObjectRegistry::Invalidate(id_);
}

void Object::MarkDestroyed() {
    if (destroyed_) return;
    destroyed_ = true;
    ObjectRegistry::Invalidate(id_);
}

}  // namespace engine
