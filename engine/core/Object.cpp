#include "engine/core/Object.h"

#include <algorithm>
#include <atomic>

#include "engine/base/Assert.h"
#include "engine/core/ObjectPool.h"

namespace engine {
namespace {
// Not state of a run: the generation the next registry starts from, so ids stay unique across engines.
std::atomic<uint32_t> g_nextFirstGeneration{1};
}  // namespace

ObjectRegistry::ObjectRegistry() : firstGeneration_(g_nextFirstGeneration.load()) {}

ObjectRegistry::~ObjectRegistry() {
    uint32_t highest = firstGeneration_;
    for (const Slot& s : slots_)
        highest = std::max(highest, s.generation);
    const uint32_t next = highest + 1 == 0 ? 1 : highest + 1;
    uint32_t seen = g_nextFirstGeneration.load();
    while (seen < next && !g_nextFirstGeneration.compare_exchange_weak(seen, next)) {
    }
}

// Refs are plain (index, generation) pairs, so resolving one is a bounds check and a compare, and a
// destroyed object can never be reached again.
ObjectId ObjectRegistry::Add(Object* object) {
    uint32_t index;
    if (!freeList_.empty()) {
        index = freeList_.back();
        freeList_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({nullptr, firstGeneration_});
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

BlockPool& RunningPool() {
    ObjectRegistry* registry = ObjectRegistry::Running();
    ENGINE_ASSERT(registry, "objects live in a running engine");
    return registry->Pool();
}

void* Object::operator new(std::size_t size) {
    ObjectRegistry* registry = ObjectRegistry::Running();
    ENGINE_ASSERT(registry, "objects live in a running engine");
    return registry->Pool().Allocate(size);
}

void Object::operator delete(void* block, std::size_t size) {
    // Objects go before their engine, so its pool is still there.
    ObjectRegistry::Running()->Pool().Free(block, size);
}

Object::Object() {
    ENGINE_ASSERT(ObjectRegistry::Running(), "objects live in a running engine");
    id_ = ObjectRegistry::Running()->Add(this);
}

Object::~Object() {
    if (!destroyed_ && ObjectRegistry::Running()) ObjectRegistry::Running()->Invalidate(id_);
}

void Object::MarkDestroyed() {
    if (destroyed_) return;
    destroyed_ = true;
    if (ObjectRegistry::Running()) ObjectRegistry::Running()->Invalidate(id_);
}

}  // namespace engine
