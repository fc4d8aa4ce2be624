// The road every interstitial of a run takes (after a won level, before a restart), so that each logs the
// same events and goes on whatever the ad network answers.
#pragma once

#include <functional>
#include <string>

namespace game {

class Interstitial {
public:
    /// Logs "inter_request": the road has begun (the ad itself may follow after a pause).
    static void Request();
    /// Shows an interstitial for `where` at `level`, and `then` goes on: at once in an admin build; after
    /// "inter_close" when the ad closed; after "inter_fail" when none could be shown; without an event when
    /// interstitials are removed. Whatever the network reports later is passed on too, so `then` settles a
    /// second call itself, and holds a Ref of its own where its owner may be gone by then.
    static void Show(const std::string& where, int level, std::function<void()> then);
};

}  // namespace game
