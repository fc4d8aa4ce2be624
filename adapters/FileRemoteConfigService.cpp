/*
 * Serves configuration values from a JSON file in two stages: a fetch reads the file into a
 * waiting set, and ActivateFetched makes that set the one GetValue reads. Fetch status is kept in
 * info_ and is already updated when FetchAsync returns, while the callback usually comes later. In
 * the scripted modes the file isn't read at all, and only the status changes. Values that were
 * fetched but not activated are invisible to GetValue.
 */
#include "adapters/FileRemoteConfigService.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/net/BoundedJson.h"

namespace game {

FileRemoteConfigService::FileRemoteConfigService(std::filesystem::path file, ServiceSimulation* simulation)
    : file_(std::move(file)), simulation_(simulation) {}

void FileRemoteConfigService::FetchAsync(std::chrono::seconds cacheExpiration, FetchCallback done) {
    ++fetchCount_;
    // The simulation's clock dates the fetch when there is one, so cache expiry follows game time
    // in a simulated run.
    const auto now = simulation_ ? simulation_->Now() : std::chrono::system_clock::now();
    bool readFailed = false;
    info_.failureMessage.clear();
    switch (mode_) {
        case Mode::Pending:
            info_.lastFetchStatus = LastFetchStatus::Pending;
            break;
        case Mode::Throttled:
            info_.lastFetchStatus = LastFetchStatus::Failure;
            info_.lastFetchFailureReason = FetchFailureReason::Throttled;
            info_.throttledEndTime = now + throttle_;
            break;
        case Mode::Failure:
            info_.lastFetchStatus = LastFetchStatus::Failure;
            info_.lastFetchFailureReason = FetchFailureReason::Error;
            break;
        case Mode::FromFile: {
            // With an expiration of 60 s, a fetch 59 s after the last successful one keeps its
            // values and one at 60 s reads the file again. An expiration of zero forces a read, as
            // does any status other than Success left by the previous fetch.
            const bool fresh = info_.lastFetchStatus == LastFetchStatus::Success &&
                               cacheExpiration.count() > 0 && now - info_.fetchTime < cacheExpiration;
            if (fresh) break;  // the values fetched last time still count
            if (auto values = ReadFile()) {
                // Replaces a set that was fetched but never activated. A failed read leaves such a
                // set in place, still ready to activate.
                fetched_ = std::move(*values);
                info_.lastFetchStatus = LastFetchStatus::Success;
                info_.fetchTime = now;
            } else {
                // The fetch's own status line tells the reason, once.
                readFailed = true;
                info_.lastFetchStatus = LastFetchStatus::Failure;
                info_.lastFetchFailureReason = FetchFailureReason::Error;
                info_.failureMessage = values.Error();
            }
            break;
        }
    }
    if (!done) return;
    // A scripted outcome wins over everything. Without one, only a failed file read gives Faulted;
    // the Failure and Throttled modes still end as Completed and show their failure in info_
    // alone.
    const FetchTaskOutcome outcome =
        outcome_.value_or(readFailed ? FetchTaskOutcome::Faulted : FetchTaskOutcome::Completed);
    // With neither a simulation nor an engine, the callback runs before FetchAsync returns.
    if (simulation_)
        simulation_->After(kFetchSeconds, [done = std::move(done), outcome] { done(outcome); });
    else if (engine::Engine::Exists())
        engine::Engine::Get().MainThread().Post([done = std::move(done), outcome] { done(outcome); });
    else
        done(outcome);
}

bool FileRemoteConfigService::ActivateFetched() {
    if (!fetched_) return false;
    // The active set is replaced whole, not merged, so a key absent from the new file is gone. A
    // second call without a new read in between returns false.
    active_ = std::move(*fetched_);
    fetched_.reset();
    return true;
}

ConfigValue FileRemoteConfigService::GetValue(std::string_view key) const {
    const auto it = active_.find(key);
    if (it == active_.end()) return {};
    return ConfigValue(it->second, ConfigValue::Source::Remote);
}

engine::Result<FileRemoteConfigService::Values> FileRemoteConfigService::ReadFile() const {
    using Read = engine::Result<Values>;
    if (file_.empty()) return Read::Fail("no remote-configuration file is set; the coded values stand");
    const std::string where = "remote configuration " + file_.string() + ": ";
    std::error_code ec;
    // The size is checked before reading, so an oversized file is never loaded into memory.
    // Exactly 1048576 bytes is still accepted.
    const std::uintmax_t size = std::filesystem::file_size(file_, ec);
    if (ec) return Read::Fail(where + "cannot read it (" + ec.message() + ")");
    if (size > kMaxFileBytes)
        return Read::Fail(where + "it is " + std::to_string(size) + " bytes, more than the " +
                          std::to_string(kMaxFileBytes) + " a remote configuration may have");
    std::ifstream in(file_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) return Read::Fail(where + "cannot read it");
    auto parsed = engine::net::BoundedJson::Parse(text.str());
    if (!parsed) return Read::Fail(where + "not JSON: " + parsed.Error());
    if (!parsed.Value().is_object())
        return Read::Fail(where + "it holds a JSON " + parsed.Value().type_name() +
                          "; it must be one object of keys");
    Values values;
    // For example, {"a":true,"b":null,"c":"x"} yields a as "true" and c as x without quotes, and
    // no entry for b.
    for (const auto& [key, value] : parsed.Value().items()) {
        if (value.is_null()) continue;  // a null key is one the service does not hold
        if (value.is_string())
            values[key] = value.get<std::string>();
        else if (value.is_boolean())
            values[key] = value.get<bool>() ? "true" : "false";
        else
            values[key] = engine::net::BoundedJson::Dump(value);  // numbers as written, records as JSON text
    }
    return Read::Of(std::move(values));
}

}  // namespace game
