// A fresh engine per test, stepped with a fixed 1/60 s frame.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "support/LogCapture.h"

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

using testsupport::LogCapture;

}  // namespace enginetest
