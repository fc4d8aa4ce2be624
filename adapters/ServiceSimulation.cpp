#include "adapters/ServiceSimulation.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace game {

void ServiceSimulation::After(float seconds, std::function<void()> answer) {
    // A frame that starts at the due time counts: half a frame of slack against rounding.
    constexpr double kSlack = 1.0 / 120.0;
    const double asked = engine::Time::unscaledTime();
    due_.push_back({asked, asked + std::max(seconds, 0.0f) - kSlack, std::move(answer)});
}

std::mt19937_64 ServiceSimulation::Stream(std::string_view name) const {
    // seed_seq and mt19937_64 are fixed by the standard, so a seed gives the same draws everywhere.
    std::vector<uint32_t> words = {static_cast<uint32_t>(seed_), static_cast<uint32_t>(seed_ >> 32)};
    for (char c : name)
        words.push_back(static_cast<unsigned char>(c));
    std::seed_seq sequence(words.begin(), words.end());
    return std::mt19937_64(sequence);
}

std::chrono::system_clock::time_point ServiceSimulation::Now() const {
    using namespace std::chrono;
    constexpr sys_days kStart = year{2024} / January / 1;
    return kStart + duration_cast<system_clock::duration>(duration<double>(engine::Time::unscaledTime()));
}

void ServiceSimulation::Run(engine::SystemPhase) {
    const double now = engine::Time::unscaledTime();
    std::vector<Due> ready;
    // Answers may ask for more answers; those wait for a later frame.
    for (auto it = due_.begin(); it != due_.end();) {
        if (now > it->asked && now >= it->at) {
            ready.push_back(std::move(*it));
            it = due_.erase(it);
        } else {
            ++it;
        }
    }
    for (Due& due : ready)
        due.answer();
}

}  // namespace game
