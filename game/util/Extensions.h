// Small conversions shared by the interface.
#pragma once

#include <string>
#include <string_view>

namespace game {

class Extensions {
public:
    /// Money text: grouped digits below 10000 ("9,999", "-12,345"), thousands with at most one rounded
    /// decimal and a "K" from 10000 on ("10K", "12.3K", "2500K"). There is no larger unit.
    static std::string ToFormattedString(int val);
    /// ASCII letters lowered, anything else kept: how item names become placement labels ("Shield" ->
    /// "shield").
    static std::string ToLower(std::string_view text);
};

}  // namespace game
