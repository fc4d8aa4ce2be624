// The service simulation: answers on the main thread after game-time delays, streams and a clock fixed by
// the run's seed, and the desktop stand-ins answering through it.
#include <gtest/gtest.h>

#include <thread>

#include "adapters/ServiceSimulation.h"
#include "adapters/SimulatedAdvertisingId.h"
#include "adapters/SimulatedServiceDependencies.h"
#include "engine/EngineFixture.h"
#include "engine/core/Time.h"

using game::ServiceSimulation;

namespace {

// Runs the simulation as an engine system, so its answers come only as frames are stepped. Other
// instances below reuse seed 7 to compare equal, or take 8 to differ.
class ServiceSimulationTest : public enginetest::EngineTest {
protected:
    ServiceSimulation simulation{7};
    ServiceSimulationTest() { engine->AddSystem(&simulation); }  // the engine goes first, in TearDown
    /// Frames stepped until `done` holds, at most `limit`; -1 if it never did.
    int FramesUntil(const std::function<bool()>& done, int limit = 600) {
        // The condition is checked after each step, so a hit counts from 1 and a condition that
        // already holds still costs one frame.
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (done()) return i;
        }
        return -1;
    }
};

TEST_F(ServiceSimulationTest, AnswersComeInLaterFramesInTheOrderAskedAndOnTheMainThread) {
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::string> heard;
    bool onMain = true;
    auto note = [&](std::string what) {
        return [&, what] {
            heard.push_back(what);
            onMain &= std::this_thread::get_id() == main;
        };
    };
    // Two equal delays with a zero delay asked between them show that due time orders the answers
    // first and the order of asking breaks the tie.
    simulation.After(0.1f, note("late"));
    simulation.After(0, note("next frame"));
    simulation.After(0.1f, note("late, asked second"));
    EXPECT_TRUE(heard.empty()) << "never inside the call that asked";
    Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"next frame"}));
    // Five frames have now passed, one short of the six that 0.1 s takes.
    Frames(4);
    EXPECT_EQ(heard.size(), 1u) << "0.1 s is six frames of 1/60 s";
    Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"next frame", "late", "late, asked second"}));
    EXPECT_TRUE(onMain);
    EXPECT_EQ(simulation.Pending(), 0u);
}

TEST_F(ServiceSimulationTest, APausedGameStillHearsItsServices) {
    // At scale 0 scaled time stands still, so an answer after 30 frames, 0.5 s at 1/60 s each,
    // shows that the delay runs on unscaled time.
    engine::Time::SetTimeScale(0);
    bool answered = false;
    simulation.After(0.5f, [&] { answered = true; });
    EXPECT_EQ(FramesUntil([&] { return answered; }), 30);
    engine::Time::SetTimeScale(1);
}

TEST_F(ServiceSimulationTest, StreamsAndTheClockFollowTheSeedAndGameTime) {
    // The temporary instance is never added to the engine, so its draw rests on the seed and the
    // stream's name alone, not on frames run.
    EXPECT_EQ(simulation.Stream("ads")(), ServiceSimulation(7).Stream("ads")());
    EXPECT_NE(simulation.Stream("ads")(), simulation.Stream("analytics")());
    EXPECT_NE(simulation.Stream("ads")(), ServiceSimulation(8).Stream("ads")());
    const auto start = simulation.Now();
    Frames(60);
    EXPECT_NEAR(std::chrono::duration<double>(simulation.Now() - start).count(), 1.0, 1e-6);
}

TEST_F(ServiceSimulationTest, StandInsAnswerThroughTheSimulation) {
    game::SimulatedServiceDependencies dependencies(game::DependencyStatus::UnavailableMissing, &simulation);
    std::optional<game::DependencyStatus> status;
    dependencies.CheckAndFixDependenciesAsync([&](game::DependencyStatus s) { status = s; });
    EXPECT_EQ(FramesUntil([&] { return status.has_value(); }), 6);
    EXPECT_EQ(status, game::DependencyStatus::UnavailableMissing);

    // A generated identifier comes from the run's seed: the same for the same seed, another for another.
    auto identifier = [this](ServiceSimulation& source) {
        game::SimulatedAdvertisingId id({}, &source);
        std::string answer;
        EXPECT_TRUE(id.RequestAdvertisingIdentifierAsync(
            [&](const std::string& value, bool, const std::string&) { answer = value; }));
        EXPECT_TRUE(answer.empty()) << "the answer waits for its frame";
        // The frame count is dropped here; should no answer come, the empty text fails the length
        // check on the first identifier.
        FramesUntil([&] { return !answer.empty(); });
        return answer;
    };
    ServiceSimulation same{7}, other{8};
    // Both must be systems of the engine for their delayed answers to be delivered.
    engine->AddSystem(&same);
    engine->AddSystem(&other);
    const std::string first = identifier(simulation);
    EXPECT_EQ(first.size(), 36u);
    EXPECT_EQ(identifier(same), first);
    EXPECT_NE(identifier(other), first);
    // These two are locals that die when the test body ends, before TearDown, so the engine must
    // let go of them first.
    engine->RemoveSystem(&same);
    engine->RemoveSystem(&other);
}

}  // namespace
