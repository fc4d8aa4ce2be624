// Advertising identifier of the desktop build: a fixed identifier, one generated from the run's seed, or a
// platform that has none (the request is refused at once, as on a device without the service).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "adapters/ServiceSimulation.h"
#include "engine/base/Result.h"
#include "game/services/logserver/IAdvertisingId.h"

namespace game {

class SimulatedAdvertisingId : public IAdvertisingId {
public:
    enum class Mode { Fixed, Generated, Refused };
    struct Options {
        Mode mode = Mode::Generated;
        std::string id;               ///< Fixed: the identifier answered
        bool trackingEnabled = true;  ///< reported with the identifier
    };

    /// Seconds of game time a simulated request takes.
    static constexpr float kAnswerSeconds = 0.1f;

    SimulatedAdvertisingId() : SimulatedAdvertisingId(Options{}) {}
    /// Generated: draws one identifier now, from the simulation's stream (a fixed one without), answered
    /// to every request. `simulation` (may be null) must outlive this object.
    explicit SimulatedAdvertisingId(Options options, ServiceSimulation* simulation = nullptr);

    /// Parses "generated", "refused" or "fixed:ID"; anything else is refused.
    static engine::Result<Options> Parse(std::string_view text);

    /// Answers on the main thread kAnswerSeconds later in a simulated run, else at once on the calling
    /// thread before returning true; Refused returns false.
    bool RequestAdvertisingIdentifierAsync(Callback done) override;
    /// Requests seen so far, refused ones included.
    int RequestCount() const { return requests_; }

private:
    Options options_;
    ServiceSimulation* simulation_;
    int requests_ = 0;
};

}  // namespace game
