#include "engine/core/PhaseLists.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

bool PhaseLists::Wants(const Component& c, int phase) {
    if (!(c.phases_ & (1u << phase))) return false;
    if (!c.awoken_ || !c.enabled_ || c.IsDestroyed() || !c.gameObject_->activeInHierarchy_) return false;
    return phase != static_cast<int>(ComponentPhase::Start) || !c.started_;
}

uint64_t PhaseLists::KeyOf(const Component& c) {
    const GameObject& go = *c.gameObject_;
    // 1 bit of scene, 43 of object order, 20 of component order: far beyond what a run creates.
    return (static_cast<uint64_t>(go.persistent_) << 63) | ((go.order_ & ((1ull << 43) - 1)) << 20) |
           (c.sequence_ & ((1u << 20) - 1));
}

void PhaseLists::Forget(Component& c) {
    for (int p = 0; p < kComponentPhaseCount; ++p) {
        int32_t& slot = c.phaseSlot_[p];
        if (slot < 0) continue;
        lists_[p].entries[static_cast<size_t>(slot)].component = nullptr;
        ++lists_[p].holes;
        holesLeft_ = true;
        slot = -1;
    }
    if (c.dirtySlot_ >= 0) {
        dirty_[static_cast<size_t>(c.dirtySlot_)] = nullptr;
        c.dirtySlot_ = -1;
    }
}

void PhaseLists::Apply() {
    if (dirty_.empty() && !holesLeft_) return;
    size_t kept = 0;
    for (size_t i = 0; i < dirty_.size(); ++i) {
        Component* c = dirty_[i];
        if (!c) continue;
        bool deferred = false;
        uint64_t key = 0;
        bool keyKnown = false;
        for (int p = 0; p < kComponentPhaseCount; ++p) {
            if (!(c->phases_ & (1u << p))) continue;
            List& list = lists_[p];
            const bool want = Wants(*c, p);
            int32_t& slot = c->phaseSlot_[p];
            if (!want && slot < 0) continue;
            if (want && !keyKnown) key = KeyOf(*c), keyKnown = true;
            const bool stays = want && slot >= 0 && list.entries[static_cast<size_t>(slot)].key == key;
            if (stays) continue;
            if (list.walking) {
                deferred = true;  // left for after the walk
                continue;
            }
            if (slot >= 0) {
                list.entries[static_cast<size_t>(slot)].component = nullptr;
                ++list.holes;
                slot = -1;
            }
            if (want) {
                list.joining.push_back({key, c});
                slot = INT32_MAX;  // placed by Merge
            }
        }
        if (deferred) {
            c->dirtySlot_ = static_cast<int32_t>(kept);
            dirty_[kept++] = c;
        } else {
            c->dirtySlot_ = -1;
        }
    }
    dirty_.resize(kept);
    holesLeft_ = false;
    for (List& list : lists_) {
        if (list.walking) {
            if (list.holes) holesLeft_ = true;
            continue;
        }
        Merge(list);
    }
}

void PhaseLists::Merge(List& list) {
    if (list.joining.empty() && list.holes == 0) return;
    std::sort(list.joining.begin(), list.joining.end(),
              [](const Entry& a, const Entry& b) { return a.key < b.key; });
    std::vector<Entry>& entries = list.entries;
    if (list.holes == 0 && (entries.empty() || list.joining.front().key > entries.back().key)) {
        // The common case: new objects join at the end.
        for (const Entry& e : list.joining) {
            e.component->phaseSlot_[&list - lists_] = static_cast<int32_t>(entries.size());
            entries.push_back(e);
        }
    } else {
        scratch_.clear();
        auto joining = list.joining.begin();
        for (const Entry& e : entries) {
            if (!e.component) continue;
            while (joining != list.joining.end() && joining->key < e.key)
                scratch_.push_back(*joining++);
            scratch_.push_back(e);
        }
        scratch_.insert(scratch_.end(), joining, list.joining.end());
        entries.swap(scratch_);
        const auto phase = &list - lists_;
        for (size_t i = 0; i < entries.size(); ++i)
            entries[i].component->phaseSlot_[phase] = static_cast<int32_t>(i);
    }
    list.joining.clear();
    list.holes = 0;
}

size_t PhaseLists::Count(ComponentPhase phase) {
    Apply();
    size_t n = 0;
    for (const Entry& e : lists_[static_cast<int>(phase)].entries)
        if (e.component) ++n;
    return n;
}

}  // namespace engine
