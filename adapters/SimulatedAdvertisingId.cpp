/*
 * Answers every accepted request with one identifier that is settled at construction, so repeated
 * requests agree. Parse turns the option text into a mode, the constructor draws the identifier if
 * the mode asks for it, and a request is then refused, answered later through the simulation or
 * answered on the spot.
 */
#include "adapters/SimulatedAdvertisingId.h"

#include <cstdio>
#include <random>

namespace game {
namespace {

// Same shape as a phone's identifier: 32 lower-case hexadecimal digits in 8-4-4-4-12 groups.
std::string RandomIdentifier(std::mt19937_64 random) {
    // Two statements fix the order of the draws, so the same seed gives the same text. Sixteen
    // digits come from each number: 8+4+4 from `high`, 4+12 from `low`.
    const uint64_t high = random();
    const uint64_t low = random();
    // 32 digits, 4 dashes and the closing zero.
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xffff), static_cast<unsigned>(high & 0xffff),
                  static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xffffffffffffULL));
    return text;
}

}  // namespace

SimulatedAdvertisingId::SimulatedAdvertisingId(Options options, ServiceSimulation* simulation)
    : options_(std::move(options)), simulation_(simulation) {
    if (options_.mode == Mode::Generated)
        options_.id = RandomIdentifier(simulation ? simulation->Stream("advertising-id") : std::mt19937_64());
}

engine::Result<SimulatedAdvertisingId::Options> SimulatedAdvertisingId::Parse(std::string_view text) {
    Options options;
    if (text == "generated") {
        options.mode = Mode::Generated;
    } else if (text == "refused") {
        options.mode = Mode::Refused;
    } else if (text.starts_with("fixed:") && text.size() > 6) {
        // The prefix is 6 characters long: "fixed:abc" answers "abc", while a bare "fixed:" has no
        // identifier and ends in the error below.
        options.mode = Mode::Fixed;
        options.id = std::string(text.substr(6));
    } else {
        return engine::Result<Options>::Fail("expected \"generated\", \"refused\" or \"fixed:ID\"");
    }
    return engine::Result<Options>::Of(std::move(options));
}

bool SimulatedAdvertisingId::RequestAdvertisingIdentifierAsync(Callback done) {
    ++requests_;
    if (options_.mode == Mode::Refused) return false;
    if (!done) return true;
    // The delayed answer carries its own copies of the identifier and the flag and doesn't refer
    // to this object.
    if (simulation_)
        simulation_->After(kAnswerSeconds, [done = std::move(done), id = options_.id,
                                            tracking = options_.trackingEnabled] { done(id, tracking, {}); });
    else
        done(options_.id, options_.trackingEnabled, std::string());
    return true;
}

}  // namespace game
