// The parameter set handed to the analytics facade: string keys in insertion order, boxed values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace game {

/// A boxed event value. `std::monostate` stands for an absent value, which the facade leaves out.
using EventValue = std::variant<std::monostate, int32_t, int64_t, float, double, bool, std::string>;

class EventParams {
public:
    EventParams() = default;
    EventParams(std::initializer_list<std::pair<std::string, EventValue>> entries) : entries_(entries) {}

    /// Adds the entry, or replaces the value of an existing key in place.
    void Set(const std::string& key, EventValue value);
    void Clear() { entries_.clear(); }
    bool Empty() const { return entries_.empty(); }
    size_t Size() const { return entries_.size(); }
    const EventValue* Find(const std::string& key) const;
    const std::vector<std::pair<std::string, EventValue>>& Entries() const { return entries_; }

private:
    std::vector<std::pair<std::string, EventValue>> entries_;
};

/// A typed parameter as the analytics service accepts it.
struct AnalyticsParameter {
    std::string name;
    std::variant<int64_t, double, std::string> value;
    bool operator==(const AnalyticsParameter&) const = default;
};

/// The text form of a boxed value, as the game's log lines and text parameters show it ("True"/"False").
std::string EventValueText(const EventValue& value);

}  // namespace game
