/*
 * Keeps event parameters in a plain vector, which preserves insertion order at the cost of a
 * linear search by key, and turns boxed values into text.
 */
#include "game/services/analytics/EventParams.h"

#include <sstream>

namespace game {

void EventParams::Set(const std::string& key, EventValue value) {
    for (auto& [k, v] : entries_)
        if (k == key) {
            // Replacing in place keeps the key's original position and leaves each key set through
            // here unique.
            v = std::move(value);
            return;
        }
    entries_.emplace_back(key, std::move(value));
}

const EventValue* EventParams::Find(const std::string& key) const {
    for (const auto& [k, v] : entries_)
        if (k == key) return &v;
    return nullptr;
}

std::string EventValueText(const EventValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(float f) const { return Shortest(f); }
        std::string operator()(double d) const { return Shortest(d); }
        std::string operator()(int32_t i) const { return std::to_string(i); }
        std::string operator()(int64_t i) const { return std::to_string(i); }
        static std::string Shortest(double d) {
            std::ostringstream out;
            // Default stream formatting keeps six significant digits: 0.1f gives "0.1", though its
            // double value is slightly larger, and 1234567.0 gives "1.23457e+06".
            out << d;
            return out.str();
        }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace game
