/*
 * Loads, repairs and saves the player's progress record. Loading decodes the file through
 * RecordCodec and then runs Repair on the result, so values below their minimum or an impossible
 * speed are replaced before the caller sees them. The integer limits of the run state sit in one
 * table that Repair walks, while the fields outside it are checked by name. Saving writes the
 * record as it stands, without another repair.
 */
#include "game/core/UserData.h"

#include <charconv>
#include <cmath>

#include "engine/base/Log.h"
#include "game/core/RecordCodec.h"
#include "game/core/StringExtensions.h"

namespace game {
namespace {

void Report(std::string_view field, std::string_view stored, std::string_view replacement) {
    engine::Log::Warning("Stored " + std::string(field) + " " + std::string(stored) +
                         " is out of range; using " + std::string(replacement));
}

std::string FloatText(float value) {
    char text[32];
    // to_chars writes no terminating zero, so the string is built from the range up to `end`.
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : "?";
}

// Each integer with the smallest value play can give it and what replaces a smaller one.
struct IntRule {
    std::string_view name;
    int32_t OnGameData::*member;
    int32_t minimum;
    int32_t replacement;
};

// Play only ever stores 5; a hand-edited 1e38 would carry the player through walls in one frame.
constexpr float kMostSpeed = 20;

// A new integer of the run state is checked by Repair once it has a row here. A value equal to the
// minimum is kept: Health 0 stays 0 while -1 becomes the default, and supportPick may be -1, so -2
// is the first value replaced.
constexpr IntRule kProgressRules[] = {
    {"ClearedStage", &OnGameData::ClearedStage, 0, 0},
    {"Health", &OnGameData::Health, 0, OnGameData{}.Health},
    {"CurrentLevel", &OnGameData::CurrentLevel, 0, 0},
    {"CurrentLevelOnStage", &OnGameData::CurrentLevelOnStage, 0, 0},
    {"CurrentStage", &OnGameData::CurrentStage, 0, 0},
    {"ClearedLevel", &OnGameData::ClearedLevel, 0, 0},
    {"ClearedMaxLevel", &OnGameData::ClearedMaxLevel, 0, 0},
    {"ReviveCount", &OnGameData::ReviveCount, 0, 0},
    {"RetryCount", &OnGameData::RetryCount, 0, 0},
    {"supportPick", &OnGameData::supportPick, -1, -1},
    {"gunPick", &OnGameData::gunPick, 0, 0},
    {"swordPick", &OnGameData::swordPick, 0, 0},
};

}  // namespace

std::string UserData::FileName() {
    // The name's 12 bytes encode to 16 characters with no '=' padding. Another logical name would
    // give another file, and existing saves would no longer be found; it must also not encode to a
    // '/', which would split the path.
    return StringExtensions::Base64Encode(kLogicalName) + ".data";
}

LoadResult UserData::Load(UserData& data, const std::filesystem::path& dir) {
    LoadResult result = RecordCodec::LoadFile(data, dir / FileName());
    // Runs whatever the load result was and does not alter it. The file itself is not rewritten
    // here; repaired values reach it with the next Save.
    data.Repair();
    return result;
}

bool UserData::Repair() {
    const UserData defaults;
    bool changed = false;
    // Checks the lower bound alone, so large values pass. The report comes before the assignment
    // because it prints the old value.
    auto fixInt = [&](std::string_view name, int32_t& value, int32_t minimum, int32_t replacement) {
        if (value >= minimum) return;
        Report(name, std::to_string(value), std::to_string(replacement));
        value = replacement;
        changed = true;
    };
    fixInt("Currency", Currency, 0, defaults.Currency);
    fixInt("unlockCharacterPercent", unlockCharacterPercent, 0, defaults.unlockCharacterPercent);
    for (const IntRule& rule : kProgressRules)
        fixInt("onGameData." + std::string(rule.name), onGameData.*rule.member, rule.minimum,
               rule.replacement);
    // The isfinite test is needed for NaN, which compares false with both bounds and would
    // otherwise be kept. A speed of exactly 20 is still accepted.
    if (!std::isfinite(onGameData.Speed) || onGameData.Speed < 0 || onGameData.Speed > kMostSpeed) {
        Report("onGameData.Speed", FloatText(onGameData.Speed), FloatText(defaults.onGameData.Speed));
        onGameData.Speed = defaults.onGameData.Speed;
        changed = true;
    }
    // The iterator moves on by itself for kept entries and through erase's return value for
    // removed ones, as erasing invalidates the current one.
    for (auto it = items.begin(); it != items.end();) {
        const int32_t* count = std::get_if<int32_t>(&it->second);
        // get_if gives null for a boolean or string entry, and those stay untouched.
        if (!count || *count >= 0) {
            ++it;
            continue;
        }
        // Must precede the erase, since both the key and `count` point into the entry.
        Report("items[\"" + engine::Log::Excerpt(it->first) + "\"]", std::to_string(*count), "its default");
        it = items.erase(it);
        changed = true;
    }
    return changed;
}

engine::IoResult UserData::Save(const std::filesystem::path& dir) const {
    return RecordCodec::SaveFile(*this, dir / FileName());
}

}  // namespace game
