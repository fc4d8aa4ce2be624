// The frame loop's lists of the components that take part in each ComponentPhase (see Component.h for
// who takes part and in which order). Changes are queued as they happen (a component enabled, disabled,
// activated, started, destroyed or moved to another scene is marked) and applied before a phase begins;
// a list being walked is never changed in place, so a walk needs no snapshot and a steady frame, in which
// nothing changes, allocates nothing and visits only the components that override the phase. Components
// that override no phase method never get a record here.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class PhaseLists {
public:
    PhaseLists() = default;
    PhaseLists(const PhaseLists&) = delete;
    PhaseLists& operator=(const PhaseLists&) = delete;

    /// The component's membership may have changed; looked at before the next phase begins.
    void MarkDirty(Component& c) {
        Member& m = MemberOf(c);
        if (m.dirty >= 0) return;
        m.dirty = static_cast<int32_t>(dirty_.size());
        dirty_.push_back(c.member_);
    }
    /// The component is about to be freed: nothing may point at it any more.
    void Forget(Component& c);

    /// Calls `visit` for each component of the phase's list, in order, over the list as it stood when the
    /// walk began. `visit` checks that the component is still enabled and active.
    template <class Visit>
    void Run(ComponentPhase phase, Visit&& visit) {
        Apply();
        List& list = lists_[static_cast<int>(phase)];
        Walking walking(list);
        const size_t count = list.entries.size();
        for (size_t i = 0; i < count; ++i)
            if (Component* c = list.entries[i].component) visit(*c);
    }

    /// Members of the phase's list (tests and benchmarks).
    size_t Count(ComponentPhase phase);

private:
    struct Member {
        Component* component = nullptr;
        int32_t slot[kComponentPhaseCount];  // index in each phase list; -1: not in it
        int32_t dirty = -1;                  // index in dirty_
    };
    struct Entry {
        uint64_t key;          // (persistent scene, object order, component order): the walking order
        Component* component;  // null once it left (until the list is compacted)
        int32_t member;
    };
    struct List {
        std::vector<Entry> entries;
        std::vector<Entry> joining;  // waiting to be merged in, by key
        size_t holes = 0;
        int walking = 0;  // walks in progress (a focus change inside Update nests one)
    };
    struct Walking {
        List& list;
        explicit Walking(List& l) : list(l) { ++list.walking; }
        ~Walking() { --list.walking; }
    };

    Member& MemberOf(Component& c);
    static bool Wants(const Component& c, int phase);
    static uint64_t KeyOf(const Component& c);
    /// Applies the queued changes to every list that is not being walked.
    void Apply();
    void Merge(List& list, int phase);

    List lists_[kComponentPhaseCount];
    std::vector<Member> members_;
    std::vector<int32_t> freeMembers_;
    std::vector<int32_t> dirty_;  // members whose component may have changed; -1 once forgotten
    std::vector<Entry> scratch_;  // reused by Merge
    bool holesLeft_ = false;      // a Forget left holes to close
};

}  // namespace engine
