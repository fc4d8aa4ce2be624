/*
 * Keeps each phase's entries sorted by key while components come and go. Apply, run before a walk
 * or a count, compares what each dirty component wants with the slots it holds, turns departures
 * into holes and collects arrivals for Merge to place. Lists being walked are skipped, their work
 * staying queued for a later Apply. Records and entries refer to each other by index, so whatever
 * moves an entry must also update its record's slot.
 */
#include "engine/core/PhaseLists.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

// The reference points into a vector, so a later call that adds a record can invalidate it.
PhaseLists::Member& PhaseLists::MemberOf(Component& c) {
    if (c.member_ < 0) {
        if (!freeMembers_.empty()) {
            c.member_ = freeMembers_.back();
            freeMembers_.pop_back();
        } else {
            c.member_ = static_cast<int32_t>(members_.size());
            members_.emplace_back();
        }
        Member& m = members_[static_cast<size_t>(c.member_)];
        m.component = &c;
        std::fill(std::begin(m.slot), std::end(m.slot), -1);
        m.dirty = -1;
    }
    return members_[static_cast<size_t>(c.member_)];
}

bool PhaseLists::Wants(const Component& c, int phase) {
    if (!(c.phases_ & (1u << phase))) return false;
    if (!c.awoken_ || !c.enabled_ || c.IsDestroyed() || !c.gameObject_->activeInHierarchy_) return false;
    return phase != static_cast<int>(ComponentPhase::Start) || !c.started_;
}

// Persistent objects sort after all others, then object order decides, then component order.
// Outside the persistent scene, order_ 2 and sequence_ 3 give 2 * 1048576 + 3 = 2097155.
uint64_t PhaseLists::KeyOf(const Component& c) {
    const GameObject& go = *c.gameObject_;
    // 1 bit of scene, 43 of object order, 20 of component order: far beyond what a run creates.
    return (static_cast<uint64_t>(go.persistent_) << 63) | ((go.order_ & ((1ull << 43) - 1)) << 20) |
           (c.sequence_ & ((1u << 20) - 1));
}

void PhaseLists::Forget(Component& c) {
    if (c.member_ < 0) return;
    Member& m = members_[static_cast<size_t>(c.member_)];
    for (int p = 0; p < kComponentPhaseCount; ++p) {
        if (m.slot[p] < 0) continue;
        // Nulled rather than erased, so a walk in progress keeps its indexes and skips the entry.
        lists_[p].entries[static_cast<size_t>(m.slot[p])].component = nullptr;
        ++lists_[p].holes;
        holesLeft_ = true;
    }
    // Overwritten in place, because other records hold positions in dirty_.
    if (m.dirty >= 0) dirty_[static_cast<size_t>(m.dirty)] = -1;
    m.component = nullptr;
    freeMembers_.push_back(c.member_);
    c.member_ = -1;
}

void PhaseLists::Apply() {
    if (dirty_.empty() && !holesLeft_) return;
    size_t kept = 0;
    for (size_t i = 0; i < dirty_.size(); ++i) {
        const int32_t index = dirty_[i];
        if (index < 0) continue;
        Member& m = members_[static_cast<size_t>(index)];
        Component& c = *m.component;
        bool deferred = false;
        uint64_t key = 0;
        bool keyKnown = false;
        for (int p = 0; p < kComponentPhaseCount; ++p) {
            if (!(c.phases_ & (1u << p))) continue;
            List& list = lists_[p];
            const bool want = Wants(c, p);
            int32_t& slot = m.slot[p];
            if (!want && slot < 0) continue;
            if (want && !keyKnown) key = KeyOf(c), keyKnown = true;
            // A changed key, as after a move to the persistent scene, falls through: the old entry
            // becomes a hole and a new one joins.
            if (want && slot >= 0 && list.entries[static_cast<size_t>(slot)].key == key) continue;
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
                list.joining.push_back({key, &c, index});
                slot = INT32_MAX;  // placed by Merge
            }
        }
        if (deferred) {
            // kept never passes i, so deferred indexes pack into the front without overwriting
            // unread ones.
            m.dirty = static_cast<int32_t>(kept);
            dirty_[kept++] = index;
        } else {
            m.dirty = -1;
        }
    }
    dirty_.resize(kept);
    holesLeft_ = false;
    for (int p = 0; p < kComponentPhaseCount; ++p) {
        if (lists_[p].walking) {
            if (lists_[p].holes) holesLeft_ = true;
            continue;
        }
        Merge(lists_[p], p);
    }
}

void PhaseLists::Merge(List& list, int phase) {
    if (list.joining.empty() && list.holes == 0) return;
    std::sort(list.joining.begin(), list.joining.end(),
              [](const Entry& a, const Entry& b) { return a.key < b.key; });
    std::vector<Entry>& entries = list.entries;
    // With no holes something must be joining, or the function had returned, so front() is valid.
    // After a last key of 40, keys 50 and 60 are appended; a key of 30 needs the full merge.
    if (list.holes == 0 && (entries.empty() || list.joining.front().key > entries.back().key)) {
        // The common case: new objects join at the end.
        for (const Entry& e : list.joining) {
            members_[static_cast<size_t>(e.member)].slot[phase] = static_cast<int32_t>(entries.size());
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
        // The old storage becomes scratch_, so its capacity serves the next merge.
        entries.swap(scratch_);
        for (size_t i = 0; i < entries.size(); ++i)
            members_[static_cast<size_t>(entries[i].member)].slot[phase] = static_cast<int32_t>(i);
    }
    list.joining.clear();
    list.holes = 0;
}

size_t PhaseLists::Count(ComponentPhase phase) {
    Apply();
    size_t n = 0;
    // Holes remain here when the list is being walked, so size() could count too many.
    for (const Entry& e : lists_[static_cast<int>(phase)].entries)
        if (e.component) ++n;
    return n;
}

}  // namespace engine
