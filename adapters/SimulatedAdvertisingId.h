// Advertising identifier of the desktop build: a fixed identifier, one generated for this machine's run,
// or a platform that has none (the request is refused at once, as on a device without the service).
#pragma once

#include <optional>
#include <string>
#include <string_view>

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

    SimulatedAdvertisingId() : SimulatedAdvertisingId(Options{}) {}
    /// Generated: draws one random identifier now, answered to every request.
    explicit SimulatedAdvertisingId(Options options);

    /// Parses "generated", "refused" or "fixed:ID"; nullopt with `error` set for anything else.
    static std::optional<Options> Parse(std::string_view text, std::string& error);

    /// Answers at once, on the calling thread, before returning true; Refused returns false.
    bool RequestAdvertisingIdentifierAsync(Callback done) override;
    /// Requests seen so far, refused ones included.
    int RequestCount() const { return requests_; }

private:
    Options options_;
    int requests_ = 0;
};

}  // namespace game
