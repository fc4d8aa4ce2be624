#include "game/services/analytics/AnalyticHelper.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "game/services/ServicesHolder.h"

namespace game {
namespace {

struct AdminSwitch {
    std::function<bool()> isOn;
};

bool AdminMode() {
    if (!engine::Engine::Exists()) return false;
    const auto& isOn = engine::Engine::Get().State<AdminSwitch>().isOn;
    return isOn && isOn();
}

}  // namespace

void AnalyticHelper::ConnectAdminSwitch(std::function<bool()> isAdmin) {
    engine::Engine::Get().State<AdminSwitch>().isOn = std::move(isAdmin);
}

std::vector<AnalyticsParameter> AnalyticHelper::Convert(const EventParams* param) {
    std::vector<AnalyticsParameter> out;
    if (!param) return out;
    for (const auto& [key, value] : param->Entries()) {
        if (key.empty() || std::holds_alternative<std::monostate>(value)) continue;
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

IAnalyticsService* AnalyticHelper::Service() {
    return ServicesHolder::Current().analytics;
}

void AnalyticHelper::LogEvent(const std::string& name, const EventParams* param) {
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
    std::size_t handedOver = 0;
    try {
        if (queueData_.size() < kMaxPending) queueData_.emplace_back(name, Convert(param));
        IAnalyticsService* service = Service();
        if (!service) throw std::runtime_error("no analytics service is connected");
        for (; handedOver < queueData_.size(); ++handedOver)
            service->LogEvent(queueData_[handedOver].first, queueData_[handedOver].second);
        queueData_.clear();
    } catch (const std::exception& e) {
        // The events the service took are its own now; only the rest wait for the next call, at most 50.
        queueData_.erase(queueData_.begin(), queueData_.begin() + static_cast<std::ptrdiff_t>(handedOver));
        engine::Log::Error(std::string("Analytics: ") + e.what());
    }
}

void AnalyticHelper::Init() {
    IAnalyticsService* service = Service();
    if (!service) return;
    service->GetAppInstanceId(engine::Engine::Get().Gate().Answer<std::optional<std::string>>(
        *this, [](AnalyticHelper&, std::optional<std::string> id) {
            if (id) isLoaded_ = true;
        }));
}

void AnalyticHelper::ResetForTests() {
    queueData_.clear();
    isLoaded_ = false;
}

}  // namespace game
