#include "adapters/DesktopServices.h"

namespace game {
namespace {

/// A registration token as a phone's messaging service hands one out: an instance part, a colon and a
/// long body, drawn from the run's seed so that the same flags give the same token.
std::string DeviceToken(std::mt19937_64 random) {
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ-_";
    std::string token = "sim";
    for (int i = 0; i < 8; ++i)
        token += kDigits[random() % 62];
    token += ":APA91b";
    for (int i = 0; i < 134; ++i)
        token += kDigits[random() % 64];
    return token;
}

}  // namespace

DesktopServices::DesktopServices(const Settings& settings, const std::filesystem::path& dataDir,
                                 SimulatedFill adFill, uint64_t seed)
    : simulation(seed),
      analytics(dataDir / "analytics.jsonl", &simulation),
      ads(SimulatedAdMediation::Options{.fill = adFill,
                                        .seed = static_cast<uint32_t>(simulation.Stream("ads")())}),
      remoteConfig(settings.remoteConfigFile, &simulation),
      logServerAddress_(settings.logServer) {
    // A phone's messaging service hands out the device's token as the app starts; the game hears it as
    // soon as it listens.
    push.InjectToken(DeviceToken(simulation.Stream("push")));
}

void DesktopServices::AddSystemsTo(engine::Engine& engine) {
    engine.AddSystem(&simulation);
    engine.AddSystem(&ads);
}

GameServices DesktopServices::Bundle() {
    return {.ads = &ads,
            .attribution = &attribution,
            .analytics = &analytics,
            .dependencies = &serviceDependencies,
            .remoteConfig = &remoteConfig,
            .push = &push,
            .social = &social,
            .advertisingId = &advertisingId,
            .logServerAddress = logServerAddress_};
}

}  // namespace game
