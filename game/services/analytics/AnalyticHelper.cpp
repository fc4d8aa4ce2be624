/*
 * Passes game events to the analytics service through a queue kept for the run. LogEvent converts
 * the parameters, appends the event behind those still waiting and sends from the front, so events
 * leave in the order they came. Waiting events move only when LogEvent is called again. The admin
 * switch and the queue live in GameContext, not in the component, so the static methods need no
 * instance.
 */
#include "game/services/analytics/AnalyticHelper.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "game/core/GameContext.h"
#include "game/services/ServicesHolder.h"

namespace game {
namespace {

struct AdminSwitch {
    std::function<bool()> isOn;
};

bool AdminMode() {
    const auto& isOn = GameContext<AdminSwitch>().isOn;
    // Calling an empty std::function throws, so an unconnected switch is tested first and counts
    // as off.
    return isOn && isOn();
}

}  // namespace

void AnalyticHelper::ConnectAdminSwitch(std::function<bool()> isAdmin) {
    GameContext<AdminSwitch>().isOn = std::move(isAdmin);
}

std::vector<AnalyticsParameter> AnalyticHelper::Convert(const EventParams* param) {
    std::vector<AnalyticsParameter> out;
    if (!param) return out;
    for (const auto& [key, value] : param->Entries()) {
        if (key.empty() || std::holds_alternative<std::monostate>(value)) continue;
        // Integers widen to int64_t and floats to double; bool and string values go out as text,
        // so true is sent as "True", not as a number.
        if (auto* d = std::get_if<double>(&value))
            out.push_back({key, *d});
        else if (auto* l = std::get_if<int64_t>(&value))
            out.push_back({key, *l});
        else if (auto* f = std::get_if<float>(&value))
            out.push_back({key, static_cast<double>(*f)});
        else if (auto* i = std::get_if<int32_t>(&value))
            out.push_back({key, static_cast<int64_t>(*i)});
        else
            out.push_back({key, EventValueText(value)});
    }
    return out;
}

AnalyticHelper::RunQueue& AnalyticHelper::Queue() {
    return GameContext<RunQueue>();
}

IAnalyticsService* AnalyticHelper::Service() {
    return ServicesHolder::Current().analytics;
}

void AnalyticHelper::LogEvent(const std::string& name, const EventParams* param) {
    if (!engine::Engine::Exists()) {
        engine::Log::Error("Analytics: \"" + name + "\" dropped: no game is running");
        return;
    }
    if (AdminMode()) {
        std::string line = "[Analytics] " + name;
        if (param && !param->Empty()) {
            line += "{ ";
            for (const auto& [key, value] : param->Entries())
                line += " " + key + " : \"" + EventValueText(value) + "\";";
            line += " }";
        }
        engine::Log::Info(line);
        return;
    }
    auto& pending = Queue().events;
    std::size_t handedOver = 0;
    try {
        // With 50 events waiting the new one is left out and the older ones stay, yet the call
        // still tries to send them.
        if (pending.size() < kMaxPending) pending.emplace_back(name, Convert(param));
        IAnalyticsService* service = Service();
        if (!service) throw std::runtime_error("no analytics service is connected");
        // The count moves on only after a call returns: if the third of 4 events throws,
        // handedOver is 2, the catch block erases two, and the third is tried first next time.
        for (; handedOver < pending.size(); ++handedOver)
            service->LogEvent(pending[handedOver].first, pending[handedOver].second);
        pending.clear();
    } catch (const std::exception& e) {
        // The events the service took are its own now; only the rest wait for the next call, at most 50.
        pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(handedOver));
        engine::Log::Error(std::string("Analytics: ") + e.what());
    }
}

void AnalyticHelper::Init() {
    IAnalyticsService* service = Service();
    if (!service) return;
    service->GetAppInstanceId(engine::Engine::Get().Gate().Answer<std::optional<std::string>>(
        *this, [](AnalyticHelper&, std::optional<std::string> id) {
            if (id) Queue().isLoaded = true;
        }));
}

}  // namespace game
