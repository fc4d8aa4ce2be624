// A fresh engine per test, stepped with a fixed 1/60 s frame.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"

namespace enginetest {

class EngineTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    // The engine goes before the derived fixture's members, whose listeners its shutdown may call.
    void TearDown() override { engine.reset(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->Step(kFrame);
    }
    /// Steps whole frames until at least `seconds` of real time have passed.
    void Seconds(double seconds) {
        int n = static_cast<int>(seconds / kFrame + 0.5);
        Frames(n);
    }
};

/// Collects log lines of a level for assertions.
class LogCapture {
public:
    explicit LogCapture(engine::LogLevel level = engine::LogLevel::Warning) : level_(level) {
        token_ = engine::Log::AddListener(
            [](void* user, engine::LogLevel l, std::string_view m) {
                auto* self = static_cast<LogCapture*>(user);
                if (l >= self->level_) self->lines.emplace_back(m);
            },
            this);
    }
    ~LogCapture() { engine::Log::RemoveListener(token_); }
    int Count(std::string_view needle) const {
        int n = 0;
        for (const auto& l : lines)
            if (l.find(needle) != std::string::npos) ++n;
        return n;
    }
    std::vector<std::string> lines;

private:
    engine::LogLevel level_;
    int token_;
};

}  // namespace enginetest
