#include "engine/platform/Preferences.h"

#include <limits>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

using nlohmann::json;

std::string Key(std::string_view key) {
    return std::string(key);
}

// Writing or comparing a JSON value recurses once per level; a hand-edited file of 100 000 nested arrays
// would exhaust the stack at the quit save. Preferences hold flat values, so anything nested this deep is
// left out as it is read (the parser itself does not recurse).
constexpr int kMaxNesting = 32;

struct Parsed {
    json value;
    bool leftOutDeepValues = false;
};

Parsed ParseBounded(const std::string& text) {
    Parsed parsed;
    const json::parser_callback_t keepShallow = [&parsed](int depth, json::parse_event_t event, json&) {
        const bool opens =
            event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
        if (opens && depth > kMaxNesting) {
            parsed.leftOutDeepValues = true;
            return false;
        }
        return true;
    };
    parsed.value = json::parse(text, keepShallow);
    return parsed;
}

}  // namespace

Preferences::Preferences(const std::filesystem::path& file) {
    Open(file);
}

IoResult Preferences::Open(const std::filesystem::path& file) {
    file_ = file;
    values_ = json::object();
    dirty_ = false;
    saveBlocked_.clear();

    ReadResult read = AtomicFile::Read(file);
    if (read.status == ReadResult::Status::Missing) return IoResult::Ok();

    std::string problem;
    if (read.status == ReadResult::Status::Failed) {
        problem = read.error;
    } else {
        try {
            Parsed parsed = ParseBounded(read.bytes);
            if (parsed.value.is_object()) {
                values_ = std::move(parsed.value);
                if (parsed.leftOutDeepValues)
                    Log::Warning("Preferences file '" + file.string() + "' nests values deeper than " +
                                 std::to_string(kMaxNesting) + " levels; they are left out");
                return IoResult::Ok();
            }
            problem = "the top level is not an object";
        } catch (const json::exception& e) {
            problem = e.what();
        }
    }

    std::string message = "Preferences file '" + file.string() + "' is unusable (" + problem + ")";
    MoveResult moved = AtomicFile::MoveAside(file);
    if (moved) {
        message += "; moved aside to '" + moved.movedTo.string() + "', starting empty";
    } else {
        // Keep the only copy intact: saving over it would lose whatever it still holds.
        saveBlocked_ = moved.error;
        message += "; " + moved.error + "; starting empty and not saving over it";
    }
    Log::Error(message);
    return IoResult::Fail(std::move(message));
}

int32_t Preferences::GetInt(std::string_view key, int32_t defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end() || !it->is_number_integer()) return defaultValue;
    // The parser stores non-negative integers as unsigned, so they are compared as unsigned to
    // avoid wrapping huge values. A stored 3000000000 exceeds 2147483647 and gives the default
    // instead of a truncated number.
    if (it->is_number_unsigned()) {
        const auto v = it->get<std::uint64_t>();
        return v <= static_cast<std::uint64_t>(std::numeric_limits<int32_t>::max()) ? static_cast<int32_t>(v)
                                                                                    : defaultValue;
    }
    const auto v = it->get<std::int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return defaultValue;
    return static_cast<int32_t>(v);
}

void Preferences::SetInt(std::string_view key, int32_t value) {
    // Replaces whatever the key held, including a value of another type.
    values_[Key(key)] = value;
    dirty_ = true;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end() || !it->is_string()) return std::string(defaultValue);
    return it->get<std::string>();
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    values_[Key(key)] = std::string(value);
    dirty_ = true;
}

bool Preferences::HasKey(std::string_view key) const {
    return values_.contains(key);
}

void Preferences::DeleteKey(std::string_view key) {
    // Deleting an absent key leaves the store unmodified, so it causes no write.
    if (values_.erase(Key(key)) > 0) dirty_ = true;
}

void Preferences::DeleteAll() {
    values_ = json::object();
    dirty_ = true;
}

IoResult Preferences::Save() {
    if (file_.empty()) return IoResult::Fail("Preferences have no file; call Open first");
    if (!dirty_) return IoResult::Ok();
    if (!saveBlocked_.empty()) {
        std::error_code ec;
        if (std::filesystem::exists(file_, ec)) {
            MoveResult moved = AtomicFile::MoveAside(file_);
            if (!moved) {
                std::string message = "Preferences not saved: '" + file_.string() +
                                      "' still holds unread data (" + moved.error + ")";
                Log::Error(message);
                return IoResult::Fail(std::move(message));
            }
            Log::Warning("Preferences file moved aside to '" + moved.movedTo.string() + "'");
        }
        saveBlocked_.clear();
    }

    // Compact: indentation grows with the square of the nesting, and nobody reads this file by eye.
    std::string text;
    try {
        text = values_.dump();
    } catch (const json::type_error&) {
        // A string that is not UTF-8: store it with replacement characters rather than never saving again.
        text = values_.dump(-1, ' ', false, json::error_handler_t::replace);
        Log::Warning("Preferences hold text that is not UTF-8; saved with replacement characters");
    }
    text += '\n';

    IoResult written = AtomicFile::Write(file_, text);
    if (!written) {
        Log::Error("Preferences not saved: " + written.error);
        return written;
    }
    dirty_ = false;
    return written;
}

namespace {

// The shared store joins the engine as a system with no phase, to save when the application loses focus
// (after the components, which write their records into it then).
struct SharedPreferences : EngineSystem {
    Preferences store;
    explicit SharedPreferences(Engine& engine) { engine.AddSystem(this); }
    void OnApplicationFocus(bool hasFocus) override {
        // A store that was never opened has no target, and Save would only return a failure.
        if (!hasFocus && !store.File().empty()) store.Save();
    }
};

}  // namespace

Preferences& Preferences::Shared() {
    return Engine::Get().State<SharedPreferences>().store;
}

}  // namespace engine
